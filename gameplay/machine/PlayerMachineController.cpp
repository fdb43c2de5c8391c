#include "gameplay/machine/PlayerMachineController.h"

#include "framework/levels/LevelManager.h"
#include "platform/time/Time.h"

namespace Controllers {

using Keystone::Scripts::LevelManagement::LevelManager;

// Listening from creation on: a level may be started before its first frame.
void PlayerMachineController::Awake() {
    _levelStartSubscription = LevelManager::OnLevelStart.Add([this](Level& level) { OnLevelStart(level); });
    _levelStageCompleteSubscription =
        LevelManager::OnLevelStageComplete.Add([this](Level& level) { OnLevelStageComplete(level); });
}

void PlayerMachineController::Start() {
    if (tapControl) {
        _tapSubscription = tapControl->Tap.Add([this] { Tap(); });
    }
}

void PlayerMachineController::OnLevelStart(Level&) {
    _isControllerOn = true;
}

void PlayerMachineController::OnLevelStageComplete(Level& level) {
    if (level.LevelStageNumber() == 1) {
        _isControllerOn = false;
    }
}

void PlayerMachineController::Tap() {
    if (!_isControllerOn) {
        return;
    }
    _isTimerOn = true;
    _timer = 0.f;
    OnTapPressed.Raise();
    if (machineRotationController) {
        machineRotationController->ActivateSpeedMode();
    }
}

// The countdown keeps running after stage one ends, so a running turbo still switches itself off.
void PlayerMachineController::Update() {
    if (!_isTimerOn) {
        return;
    }
    _timer += engine::Time::deltaTime();
    if (_timer >= tapSpeedTime) {
        _timer = 0.f;
        _isTimerOn = false;
        if (machineRotationController) {
            machineRotationController->DeActiveSpeedMode();
        }
    }
}

} // namespace Controllers
