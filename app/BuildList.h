#pragma once

#include "platform/core/SceneManager.h"

#include <vector>

namespace app {

// The scenes of the game in build order (0: launch, 1: game); installs the start-up hook of the
// publisher service hub.
std::vector<engine::SceneEntry> BuildList();
// The publisher's game template alone (--template).
std::vector<engine::SceneEntry> TemplateBuildList();

} // namespace app
