#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Controllers::Door {
class DoorActionController;
}

namespace game {

// What a door hit looks and feels like: chips in the door's colour burst from a door that copies or
// swallows a coin (a bigger burst when a minus door is used up), and a copy of three or more coins gives
// a short haptic pulse while the vibration switch is on. Bursts and pulses are spaced out, so a stream
// of coins through one door stays cheap.
class DoorFeedback : public engine::Component {
public:
    engine::Ref<Controllers::Door::DoorActionController> door;
    // Holds the chips; not the door itself, which hides when it is used up.
    engine::Ref<engine::GameObject> chipParent;
    float burstInterval = 0.15f;
    int largeCopies = 3;
    float hapticInterval = 0.35f; // shared by all doors

    void Start() override;

    // One coin through the door: the copies it made, or -1 when the door swallowed it.
    void Hit(int copies);

private:
    engine::Subscription _hit;
    double _lastBurst = -1.0;
    static inline double _lastHaptic = -1.0;
};

} // namespace game
