#pragma once

#include "platform/core/SceneManager.h"

#include <vector>

namespace engine {
class Scene;
}

namespace game {

// The publisher's game template as a scene of its own: the home, game, lose and win menus over three
// small maps. A starting point for a new game on the publisher layer; the game's own flow never uses it.
void BuildTemplateScene(engine::Scene& scene);
// The three map templates "Maps/Map0" to "Maps/Map2".
void RegisterTemplateMaps();
// The template's build list (one scene), with the publisher hub's start-up hook installed.
std::vector<engine::SceneEntry> TemplateBuildList();

} // namespace game
