#pragma once

#include "platform/core/GameObject.h"

namespace Gameplay::MainSlotMachine {

// A ledge that holds coins: Drop() lets the coin last reported resting on it fall through.
class DropSystem : public engine::Component {
public:
    void Drop();

    void OnCollisionStay(const engine::Collision& collision) override;

private:
    engine::Ref<engine::GameObject> _nextItem;
};

} // namespace Gameplay::MainSlotMachine
