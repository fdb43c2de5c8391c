/*
 * Tracks two kinds of progress, the layer reached and the speed level, and shows the knife where
 * they meet. Slot unlocks move the layer forward and speed upgrades pick a new knife entry; both
 * then go through UpdateLayerKnife(), which switches the knife objects. The current entry is a
 * pointer into layerKnifes2, so that list must not be resized after waking.
 */
#include "gameplay/machine/MachineUnlockController.h"

#include "framework/ui/UpgradeInfoPanel.h"

namespace Controllers {

void MachineUnlockController::Awake() {
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (MachineLayer* layer = layers[i].Get()) {
            if (i == 0) {
                layer->UnlockLayer();
            } else {
                layer->LockLayer();
            }
        }
    }
    if (playerUpgradeController) {
        _speedUpgradeSubscription = playerUpgradeController->SpeedUpgradeEvent.Add(
            [this](int level, bool isAtStart) { OnSpeedLevelUpgrade(level, isAtStart); });
    }
    // Picks the starting knife without opening the info panel.
    OnSpeedLevelUpgrade(1, true);
}

bool MachineUnlockController::IsAllSlotsUnlocked() const {
    for (const auto& layer : layers) {
        if (layer && !layer->IsAllLayerSlotsUnlocked()) {
            return false;
        }
    }
    return true;
}

// Walks from the first layer on every call and stops at the first slot that opens. If layer 1 is
// full and was the highest reached, the walk passes it, opens layer 2 and unlocks its first slot
// in the same call.
void MachineUnlockController::UnlockSlot() {
    const int previous = _currentLayerLevel;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const int layerLevel = static_cast<int>(i) + 1;
        _currentLayerLevel = layerLevel;
        MachineLayer* layer = layers[i].Get();
        if (layerLevel > previous) {
            // Listeners run before the layer is shown, but CurrentLayerLevel() already gives the
            // new number.
            OnLayerUnlock.Raise(layerLevel);
            if (layer) {
                layer->UnlockLayer();
            }
            UpdateLayerKnife();
        }
        if (layer && layer->TryAndUnlockSlot()) {
            return;
        }
    }
}

void MachineUnlockController::OnSpeedLevelUpgrade(int level, bool isAtStart) {
    const LayerKnifeData* candidate = nullptr;
    for (const LayerKnifeData& data : KnivesOfLayer(_currentLayerLevel)) {
        // Stopping here relies on ascending SpeedLevel: with knives at 1, 4 and 8, level 6 picks
        // 4.
        if (data.SpeedLevel > level) {
            break;
        }
        candidate = &data;
    }
    if (!candidate || candidate == _currentLayerKnifeData) {
        return;
    }
    _currentLayerKnifeData = candidate;
    _currentActiveKnife = candidate->Knife;
    UpdateLayerKnife();
    if (!isAtStart && knifeUpgradePanel) {
        knifeUpgradePanel->SetInfoPanel(candidate->knifeIcon, "New Knife");
    }
}

void MachineUnlockController::UpdateLayerKnife() {
    // Hides the knives of every layer first, so one left over from the previous layer cannot stay
    // visible.
    for (const LayerKnives& knives : layerKnifes2) {
        for (const LayerKnifeData& data : knives.LayerKnifeDatas) {
            if (data.Knife) {
                data.Knife->gameObject().SetActive(false);
            }
        }
    }
    // Before any knife has been chosen there is no speed level to match.
    if (!_currentLayerKnifeData) {
        return;
    }
    // After a layer change the entry still belongs to the old layer's list. Its SpeedLevel is the
    // key for finding the counterpart in the new one, and the match must be exact.
    const int speedLevel = _currentLayerKnifeData->SpeedLevel;
    for (const LayerKnifeData& data : KnivesOfLayer(_currentLayerLevel)) {
        if (data.SpeedLevel == speedLevel) {
            _currentLayerKnifeData = &data;
            if (data.Knife) {
                data.Knife->gameObject().SetActive(true);
            }
            _currentActiveKnife = data.Knife;
        }
    }
}

const std::vector<MachineUnlockController::LayerKnifeData>&
MachineUnlockController::KnivesOfLayer(int layerLevel) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<LayerKnifeData> none;
    const auto index = static_cast<std::size_t>(layerLevel - 1);
    return layerLevel >= 1 && index < layerKnifes2.size() ? layerKnifes2[index].LayerKnifeDatas : none;
}

} // namespace Controllers
