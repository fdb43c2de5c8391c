#pragma once

#include "gameplay/machine/LayerKnives.h"
#include "gameplay/machine/MachineLayer.h"
#include "gameplay/machine/UpgradeEvents.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

#include <vector>

namespace UI {
class UpgradeInfoPanel;
}

namespace Controllers {

// Unlocks the machine's slots one by one, layer after layer, and shows the knife that fits the current
// layer and the speed upgrade level. The layer and knife lists are fixed once the controller has woken.
class MachineUnlockController : public engine::Component {
public:
    using MachineLayer = Gameplay::MainSlotMachine::MachineLayer;
    using LayerKnives = Gameplay::MainSlotMachine::LayerKnives;
    using LayerKnifeData = Gameplay::MainSlotMachine::LayerKnifeData;
    using MachineKnife = Gameplay::MainSlotMachine::MachineKnife;

    // The 1-based number of a layer when it is reached.
    engine::Event<int> OnLayerUnlock;

    engine::Ref<UpgradeEvents> playerUpgradeController;
    engine::Ref<UI::UpgradeInfoPanel> knifeUpgradePanel;
    // In unlock order; the first is unlocked at creation.
    std::vector<engine::Ref<MachineLayer>> layers;
    // One entry per layer, in the same order.
    std::vector<LayerKnives> layerKnifes2;

    bool IsAllSlotsUnlocked() const;
    MachineKnife* CurrentActiveKnife() const { return _currentActiveKnife.Get(); }
    int CurrentLayerLevel() const { return _currentLayerLevel; }
    const LayerKnifeData* CurrentLayerKnifeData() const { return _currentLayerKnifeData; }

    // Unlocks the next slot, reaching new layers as needed.
    void UnlockSlot();
    void OnSpeedLevelUpgrade(int level, bool isAtStart);
    void UpdateLayerKnife();

    void Awake() override;

private:
    // The knife list of a layer (1-based); empty when the data has none for it.
    const std::vector<LayerKnifeData>& KnivesOfLayer(int layerLevel) const;

    int _currentLayerLevel = 1;
    const LayerKnifeData* _currentLayerKnifeData = nullptr;
    engine::Ref<MachineKnife> _currentActiveKnife;
    engine::Subscription _speedUpgradeSubscription;
};

} // namespace Controllers
