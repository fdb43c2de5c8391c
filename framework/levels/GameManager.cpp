/*
 * Swaps the world's gravity on two LevelManager events. Awake reads the current gravity before it
 * subscribes, so a load cannot restore the zero the field starts with. A stage completion puts
 * customGravity in place until the next load brings the first value back.
 */
#include "framework/levels/GameManager.h"

#include "framework/levels/LevelManager.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace Controllers {

using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

void GameManager::Awake() {
    // The scene's own world: a new scene starts from the configured default, whatever the last one set.
    _defaultGravityVector = scene().System<engine::PhysicsWorld>().Gravity();
    _loadSubscription =
        LevelManager::OnLevelLoadComplete.Add([this](Level& level) { OnLevelLoadComplete(level); });
    _stageSubscription =
        LevelManager::OnLevelStageComplete.Add([this](Level& level) { OnLevelStageComplete(level); });
}

void GameManager::OnLevelLoadComplete(Level&) {
    scene().System<engine::PhysicsWorld>().SetGravity(_defaultGravityVector);
}

void GameManager::OnLevelStageComplete(Level& level) {
    // LevelManager raises the stage number before it raises the event, so the first completion
    // arrives here as 1 and passes.
    if (level.LevelStageNumber() > 0) {
        scene().System<engine::PhysicsWorld>().SetGravity(customGravity);
    }
}

} // namespace Controllers
