/*
 * Runs the game's one-time registrations, then returns the scene list, whose builders run later,
 * when a scene is built.
 */
#include "game/scenes/GameBuildList.h"

#include "game/physics/PhysicsLayers.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LaunchScene.h"
#include "game/scenes/LevelContent.h"
#include "game/scenes/PublisherHub.h"
#include "publisher/services/VTBootstrapper.h"

#include <memory>

namespace game {

std::vector<engine::SceneEntry> GameBuildList(GameConfig config) {
    RegisterPublisherHub();
    Vantor::VTBootstrapper::Install();
    NamePhysicsLayers();
    RegisterLevelContent();
    // Both builders outlive this call, so they share ownership of one read-only config instead of
    // referring to the parameter.
    const auto shared = std::make_shared<const GameConfig>(std::move(config));
    // Position is the scene index: the default redirectSceneIndex of 1 means "Game".
    return {
        {"Launch", [shared](engine::Scene& scene) { BuildLaunchScene(scene, *shared); }},
        {"Game", [shared](engine::Scene& scene) { BuildGameScene(scene, *shared); }},
    };
}

std::vector<engine::SceneEntry> GameBuildList() {
    return GameBuildList(GameConfig::Load());
}

} // namespace game
