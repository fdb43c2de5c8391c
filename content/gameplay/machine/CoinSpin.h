#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {
class Rigidbody;
}
namespace Gameplay::MainSlotMachine {
class SlotObject;
}

namespace game {

// Turns a coin's picture a little about its own vertical while the coin flies or falls, and settles
// it face-on when it rests. Only the drawn child turns: the body and its collider never see it.
//
// Coins are drawn larger than their bodies while they are thrown and heaped on the rope, so neighbours
// overlap a little: each picture sits at one of a few depths in front of its body, so overlapping coins
// lie on one another instead of cutting through each other. Once the funnel drops a coin (and on the
// copies doors make), the picture takes its body's size again.
class CoinSpin : public engine::Component {
public:
    engine::Ref<engine::Transform> picture;
    float droppedPictureSize = 0.f; // the picture's scale once dropped; 0 keeps it as built
    float degreesPerSpeed = 14.f; // wobble per unit of speed
    float maxDegrees = 50.f;
    float turnsPerSecond = 1.6f;

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Rigidbody> _body; // found at the first frame: a coin keeps its body
    engine::Ref<Gameplay::MainSlotMachine::SlotObject> _coin;
    float _phase = 0.f;
    float _amplitude = 0.f;
    bool _turned = false;
    bool _dropped = false;
};

} // namespace game
