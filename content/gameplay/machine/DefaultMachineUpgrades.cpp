/*
 * Unlocks a set number of slots and sets the base speed at Start, unless an upgrade controller
 * turns up in the same level.
 */
#include "content/gameplay/machine/DefaultMachineUpgrades.h"

#include "economy/PlayerUpgradeController.h"
#include "framework/levels/Level.h"

namespace game {

void DefaultMachineUpgrades::Start() {
    const auto* level = GetComponentInParent<Keystone::Scripts::LevelManagement::Level>();
    // Without a parent Level, the search covers just this object and its children.
    const engine::GameObject& scope = level ? level->gameObject() : gameObject();
    if (scope.GetComponentInChildren<Controllers::PlayerUpgradeController>(true)) {
        return;
    }
    if (unlockController) {
        for (int i = 0; i < slots; ++i) {
            unlockController->UnlockSlot();
        }
    }
    if (rotationController) {
        rotationController->SetBaseRotationSpeed(rotationSpeed);
    }
}

} // namespace game
