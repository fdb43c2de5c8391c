/*
 * Hands the game's scene list and the template's own list through from the content code,
 * unchanged.
 */
#include "app/BuildList.h"

#include "content/scenes/GameBuildList.h"
#include "content/scenes/TemplateScene.h"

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
