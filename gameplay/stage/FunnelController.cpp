#include "gameplay/stage/FunnelController.h"

#include "gameplay/machine/SlotObject.h"

#include <algorithm>

namespace Controllers {

void FunnelController::AddSlotObject(SlotObject& slotObject) {
    const engine::Ref<SlotObject> ref(slotObject);
    if (std::find(_slotObjectList.begin(), _slotObjectList.end(), ref) == _slotObjectList.end()) {
        _slotObjectList.push_back(ref);
    }
}

void FunnelController::RemoveSlotObject(SlotObject& slotObject) {
    const auto it =
        std::find(_slotObjectList.begin(), _slotObjectList.end(), engine::Ref<SlotObject>(slotObject));
    if (it != _slotObjectList.end()) {
        _slotObjectList.erase(it);
    }
}

} // namespace Controllers
