#pragma once

#include "content/framework/GameConfig.h"

namespace engine {
class Scene;
}

namespace game {

// Scene 0: the first-run check, then the logo that fades while the game scene loads.
void BuildLaunchScene(engine::Scene& scene, const GameConfig& config);

} // namespace game
