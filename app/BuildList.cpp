/*
 * Passes both build-list requests on to the game's scene code, so callers here need not include
 * its headers.
 */
#include "app/BuildList.h"

#include "game/scenes/GameBuildList.h"
#include "game/scenes/TemplateScene.h"

namespace app {

std::vector<engine::SceneEntry> BuildList() {
    return game::GameBuildList();
}

} // namespace app

namespace app {

std::vector<engine::SceneEntry> TemplateBuildList() {
    return game::TemplateBuildList();
}

} // namespace app
