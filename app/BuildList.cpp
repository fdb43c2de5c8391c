#include "app/BuildList.h"

#include "game/scenes/GameBuildList.h"

namespace app {

std::vector<engine::SceneEntry> BuildList() {
    return game::GameBuildList();
}

} // namespace app
