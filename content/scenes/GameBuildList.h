#pragma once

#include "content/framework/GameConfig.h"
#include "platform/core/SceneManager.h"

#include <vector>

namespace game {

// The game's scenes in build order (0: launch, 1: game), built with the given designer values. Also
// installs the start-up hook that creates the publisher's service hub before the first scene loads.
std::vector<engine::SceneEntry> GameBuildList(GameConfig config);
// The same with the values read from the resources, after every data file has been checked (throws
// engine::DataError on bad data in any of them).
std::vector<engine::SceneEntry> GameBuildList();

} // namespace game
