#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {
class Rigidbody;
}

namespace game {

// Turns a coin's picture a little about its own vertical while the coin flies or falls, and settles
// it face-on when it rests. Only the drawn child turns: the body and its collider never see it.
class CoinSpin : public engine::Component {
public:
    engine::Ref<engine::Transform> picture;
    float degreesPerSpeed = 14.f; // wobble per unit of speed
    float maxDegrees = 50.f;
    float turnsPerSecond = 1.6f;

    void LateUpdate() override;

private:
    engine::Ref<engine::Rigidbody> _body; // found at the first frame: a coin keeps its body
    float _phase = 0.f;
    float _amplitude = 0.f;
    bool _turned = false;
};

} // namespace game
