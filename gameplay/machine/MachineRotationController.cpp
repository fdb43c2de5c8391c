/*
 * Level events switch the rotation on and off, and the turbo calls change a multiplier that
 * Update() reads each frame. The two are independent: turbo can be set or cleared while the
 * machine stands still, and the multiplier applies once it turns again.
 */
#include "gameplay/machine/MachineRotationController.h"

#include "framework/levels/LevelManager.h"
#include "gameplay/machine/MachineUnlockController.h"
#include "platform/time/Time.h"

namespace Controllers {

using Keystone::Scripts::LevelManagement::LevelManager;

// Listening from creation on: a level may be started before its first frame.
void MachineRotationController::Awake() {
    _machineUnlockController = GetComponent<MachineUnlockController>();
    _levelStartSubscription = LevelManager::OnLevelStart.Add([this](Level& level) { OnLevelStart(level); });
    _levelCompleteSubscription =
        LevelManager::OnLevelComplete.Add([this](Level& level) { OnLevelComplete(level); });
    _levelStageCompleteSubscription =
        LevelManager::OnLevelStageComplete.Add([this](Level& level) { OnLevelStageComplete(level); });
}

void MachineRotationController::OnLevelStart(Level&) {
    _isRotateOn = true;
}

void MachineRotationController::OnLevelStageComplete(Level&) {
    // The stage number is not checked, so the end of any stage stops the machine until the next
    // level start.
    _isRotateOn = false;
}

void MachineRotationController::OnLevelComplete(Level&) {
    _isRotateOn = false;
}

void MachineRotationController::ActivateSpeedMode() {
    if (_machineUnlockController) {
        if (Gameplay::MainSlotMachine::MachineKnife* knife = _machineUnlockController->CurrentActiveKnife()) {
            knife->ActivateTrail();
        }
    }
    // Set outside the knife check, so turbo speeds up the machine even when there is no knife to
    // show a trail.
    _currentSpeedMultiplier = turboSpeedMultiplier;
}

void MachineRotationController::DeActiveSpeedMode() {
    if (_machineUnlockController) {
        if (Gameplay::MainSlotMachine::MachineKnife* knife = _machineUnlockController->CurrentActiveKnife()) {
            knife->DeActivateTrail();
        }
    }
    _currentSpeedMultiplier = 1.f;
}

void MachineRotationController::Update() {
    if (!_isRotateOn || !centerRotateObject) {
        return;
    }
    // Scaling by frame time keeps the speed independent of the frame rate: 90 degrees per second
    // with turbo 2 and a 0.02 s frame turns 3.6 degrees.
    const float degrees = _currentBaseRotationSpeed * _currentSpeedMultiplier * engine::Time::deltaTime();
    centerRotateObject->Rotate(glm::vec3(0.f, 0.f, 1.f), degrees, engine::Space::Self);
}

} // namespace Controllers
