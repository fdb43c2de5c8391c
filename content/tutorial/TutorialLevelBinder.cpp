/*
 * Listens for loaded levels and passes the controllers found among each level's children to the
 * manager.
 */
#include "content/tutorial/TutorialLevelBinder.h"

#include "economy/PlayerUpgradeController.h"
#include "framework/levels/Level.h"
#include "framework/levels/LevelManager.h"
#include "gameplay/machine/PlayerMachineController.h"
#include "tutorial/TutorialManager.h"

namespace game {

using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

void TutorialLevelBinder::Awake() {
    _levelLoaded = LevelManager::OnLevelLoadComplete.Add([this](Level& level) {
        // Checked at each load rather than in Awake, since BuildTutorials assigns the manager only
        // after adding this component.
        if (!manager) {
            return;
        }
        manager->playerUpgradeController = level.GetComponentInChildren<Controllers::PlayerUpgradeController>(true);
        manager->SetPlayerMachineController(level.GetComponentInChildren<Controllers::PlayerMachineController>(true));
    });
}

} // namespace game
