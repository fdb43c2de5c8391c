/*
 * Notes the position and time whenever an object with a SlotObject enters the trigger, and gives
 * that position out for 0.1 seconds. The instance that woke last is the one Recent asks.
 */
#include "content/gameplay/stage/EndPointArrivals.h"

#include "gameplay/machine/SlotObject.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"

namespace game {

void EndPointArrivals::Awake() { _current = *this; }

void EndPointArrivals::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().GetComponent<Gameplay::MainSlotMachine::SlotObject>()) {
        _last = other.transform().Position();
        _lastTime = engine::Time::timeAsDouble();
    }
}

bool EndPointArrivals::Recent(glm::vec3& position) {
    const EndPointArrivals* live = _current.Get();
    // A negative time means nothing has arrived yet. On false the caller's position is left
    // untouched.
    if (!live || live->_lastTime < 0.0 || engine::Time::timeAsDouble() - live->_lastTime > 0.1) {
        return false;
    }
    position = live->_last;
    return true;
}

} // namespace game
