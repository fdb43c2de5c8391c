#pragma once

#include "gameplay/machine/Slot.h"
#include "platform/core/GameObject.h"

#include <vector>

namespace Gameplay::MainSlotMachine {

// One ring of slots. Everything under layerHolder shows only while the layer is unlocked.
class MachineLayer : public engine::Component {
public:
    engine::Ref<engine::GameObject> layerHolder;
    // In unlock order.
    std::vector<engine::Ref<Slot>> slots;

    bool IsLayerUnlocked() const { return _isLayerUnlocked; }
    // True for a layer without slots.
    bool IsAllLayerSlotsUnlocked() const;

    // Unlocks the first locked slot; false when the layer is locked or full.
    bool TryAndUnlockSlot();
    void UnlockLayer();
    void LockLayer();

private:
    bool _isLayerUnlocked = false;
};

} // namespace Gameplay::MainSlotMachine
