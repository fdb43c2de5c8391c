#pragma once

#include "platform/core/GameObject.h"

#include <vector>

namespace Gameplay::MainSlotMachine {
class SlotObject;
}

namespace Controllers {

// Collects the coins of stage one and releases them in stage two; keeps the list of coins in play.
class FunnelController : public engine::Component {
public:
    using SlotObject = Gameplay::MainSlotMachine::SlotObject;

    // Coins already listed are not added twice.
    void AddSlotObject(SlotObject& slotObject);
    // Absent coins are ignored.
    void RemoveSlotObject(SlotObject& slotObject);

    // Coins in play, in arrival order.
    const std::vector<engine::Ref<SlotObject>>& SlotObjects() const { return _slotObjectList; }

private:
    std::vector<engine::Ref<SlotObject>> _slotObjectList;
};

} // namespace Controllers
