#pragma once

#include "gameplay/machine/LayerKnifeData.h"

#include <vector>

namespace Gameplay::MainSlotMachine {

// The knives of one layer, in ascending SpeedLevel.
struct LayerKnives {
    std::vector<LayerKnifeData> LayerKnifeDatas;
};

} // namespace Gameplay::MainSlotMachine
