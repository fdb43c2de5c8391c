#pragma once

#include "content/framework/GameConfig.h"

namespace engine {
class Scene;
}

namespace game {

// Scene 1, the game: the saved records, the money, the gravity switch, the level list and manager,
// the screens, the settings, the sounds and the level haptics. The order of creation is the order in
// which they wake: the data controller loads before the currency controller takes its record.
void BuildGameScene(engine::Scene& scene, const GameConfig& config);

} // namespace game
