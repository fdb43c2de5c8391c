#pragma once

#include "gameplay/machine/MachineKnife.h"
#include "platform/ui/Sprite.h"

namespace Gameplay::MainSlotMachine {

// One knife of a layer and the speed upgrade level from which it is used.
struct LayerKnifeData {
    engine::Ref<MachineKnife> Knife;
    engine::SpritePtr knifeIcon;
    int SpeedLevel = 1;
};

} // namespace Gameplay::MainSlotMachine
