/*
 * Teaches the swerve gesture after the first stage of level 1. LevelStageCompleted turns the input
 * off and starts Show, which waits, turns it on again and listens for a swerve. The first swerve
 * reaches Handler, which starts Hide and saves. The controller is reached through SwerveControl,
 * which searches the scene again when its reference is empty and may still return null.
 */
#include "tutorial/TutorialSwerveFunnel.h"

#include "framework/input/SwerveController.h"
#include "platform/core/Scene.h"

namespace Tutorial {

using Keystone::Scripts::InputController::SwerveController;

void TutorialSwerveFunnel::Start() {
    dataModel.isComplete = GetData(dataModel.name);
    if (!dataModel.isComplete) {
        _swerveController = scene().FindObjectOfType<SwerveController>(true);
    }
}

SwerveController* TutorialSwerveFunnel::SwerveControl() {
    if (!_swerveController) {
        _swerveController = scene().FindObjectOfType<SwerveController>(true);
    }
    return _swerveController.Get();
}

void TutorialSwerveFunnel::SetSwerveActive(bool active) {
    if (SwerveController* swerve = SwerveControl()) {
        swerve->isActive = active;
    }
}

void TutorialSwerveFunnel::LevelStageCompleted() {
    // The base class stores the stage number before calling this hook, so both numbers are current
    // here.
    if (dataModel.isComplete || LevelNumber() != 1 || LevelStageNumber() != 1) {
        return;
    }
    SetSwerveActive(false);
    StartHandSwerveAnimation();
    StartRoutine(Show());
}

engine::Routine TutorialSwerveFunnel::Show() {
    if (dataModel.isComplete) {
        co_return;
    }
    SetSwerveActive(false);
    co_await engine::WaitForSeconds{2.f};
    if (SwerveController* swerve = SwerveControl()) {
        // Subscribing only after the wait means that a swerve event during those two seconds
        // cannot close a hint that is not yet visible.
        _swerveHandler = swerve->Swerve.Add([this] { Handler(); });
        swerve->isActive = true;
    }
    SetHandlerButtonActive(true);
    SetConfiguration();
    SetPanelActive(true);
}

engine::Routine TutorialSwerveFunnel::Hide() {
    if (dataModel.isComplete) {
        co_return;
    }
    co_await engine::WaitForSeconds{2.f};
    dataModel.isComplete = true;
    SetHandlerButtonActive(true);
    _swerveHandler = {};
    SetPanelActive(false);
    StopHandAnimation();
}

void TutorialSwerveFunnel::Handler() {
    StartRoutine(Hide());
    // Runs without waiting for Hide's two seconds, so the hint is already stored as finished while
    // it is still on screen.
    SaveData();
}

} // namespace Tutorial
