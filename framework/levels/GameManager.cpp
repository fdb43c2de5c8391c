#include "framework/levels/GameManager.h"

#include "framework/levels/LevelManager.h"
#include "platform/physics/Physics.h"

namespace Controllers {

using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

void GameManager::Awake() {
    _defaultGravityVector = engine::Physics::Gravity();
    _loadSubscription =
        LevelManager::OnLevelLoadComplete.Add([this](Level& level) { OnLevelLoadComplete(level); });
    _stageSubscription =
        LevelManager::OnLevelStageComplete.Add([this](Level& level) { OnLevelStageComplete(level); });
}

void GameManager::OnLevelLoadComplete(Level&) {
    engine::Physics::SetGravity(_defaultGravityVector);
}

void GameManager::OnLevelStageComplete(Level& level) {
    if (level.LevelStageNumber() > 0) {
        engine::Physics::SetGravity(customGravity);
    }
}

} // namespace Controllers
