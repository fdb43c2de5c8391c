/*
 * Makes the registrations the scenes depend on, then returns entries whose functions build a scene
 * when they are called.
 */
#include "content/scenes/GameBuildList.h"

#include "content/gameplay/PhysicsLayers.h"
#include "content/scenes/DataFiles.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/LaunchScene.h"
#include "content/scenes/LevelContent.h"
#include "content/scenes/PublisherHub.h"
#include "publisher/services/VTBootstrapper.h"

#include <memory>

namespace game {

std::vector<engine::SceneEntry> GameBuildList(GameConfig config) {
    RegisterPublisherHub();
    Vantor::VTBootstrapper::Install();
    NamePhysicsLayers();
    RegisterLevelContent();
    // The scene functions outlive this call, so they share ownership of one constant config
    // instead of referring to the local parameter.
    const auto shared = std::make_shared<const GameConfig>(std::move(config));
    return {
        {"Launch", [shared](engine::Scene& scene) { BuildLaunchScene(scene, *shared); }},
        {"Game", [shared](engine::Scene& scene) { BuildGameScene(scene, *shared); }},
    };
}

std::vector<engine::SceneEntry> GameBuildList() {
    // Runs first, so bad data throws before anything is registered.
    CheckDataFiles();
    return GameBuildList(GameConfig::Load());
}

} // namespace game
