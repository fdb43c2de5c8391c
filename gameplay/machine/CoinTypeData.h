#pragma once

#include "platform/core/Prefab.h"
#include "platform/render/Material.h"
#include "platform/ui/Sprite.h"

namespace Gameplay::MainSlotMachine {

// One coin look: the template the slots throw, the material of their object blocks, its icon, and the
// income upgrade level from which it applies.
struct CoinTypeData {
    const engine::Prefab* CurrentCoinPrefab = nullptr;
    engine::MaterialPtr CurrentCoinMaterial;
    engine::SpritePtr coinSprite;
    int incomeLevel = 1;
};

} // namespace Gameplay::MainSlotMachine
