/*
 * Keeps a layer's lock flag in step with the visibility of its holder, and opens its slots one per
 * call in list order.
 */
#include "gameplay/machine/MachineLayer.h"

namespace Gameplay::MainSlotMachine {

bool MachineLayer::IsAllLayerSlotsUnlocked() const {
    for (const auto& slot : slots) {
        // Empty entries are skipped, so they neither block completion nor use up an unlock.
        if (slot && !slot->IsUnlocked()) {
            return false;
        }
    }
    return true;
}

bool MachineLayer::TryAndUnlockSlot() {
    if (!_isLayerUnlocked) {
        return false;
    }
    for (const auto& slot : slots) {
        if (slot && !slot->IsUnlocked()) {
            slot->UnlockSlot();
            return true;
        }
    }
    return false;
}

void MachineLayer::UnlockLayer() {
    _isLayerUnlocked = true;
    if (layerHolder) {
        layerHolder->SetActive(true);
    }
}

void MachineLayer::LockLayer() {
    _isLayerUnlocked = false;
    if (layerHolder) {
        layerHolder->SetActive(false);
    }
}

} // namespace Gameplay::MainSlotMachine
