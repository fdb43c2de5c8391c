/*
 * Runs a hint whose completion is stored under dataModel.name. Show opens the panel after 2 s with
 * the swerve input off; a press of the handler saves, then Hide closes the panel and raises
 * TutorialOnClose.
 */
#include "tutorial/TutorialTapDrop.h"

#include "framework/input/SwerveController.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

namespace Tutorial {

void TutorialTapDrop::Start() {
    dataModel.isComplete = GetData(dataModel.name);
    if (dataModel.isComplete) {
        return;
    }
    if (handlerButton) {
        _handlerClick = handlerButton->onClick.Add([this] {
            SaveData();
            StartRoutine(Hide());
        });
    }
}

engine::Routine TutorialTapDrop::Show() {
    co_await engine::WaitForSeconds{2.f};
    SetHandlerButtonActive(true);
    if (auto* swerve = scene().FindObjectOfType<Keystone::Scripts::InputController::SwerveController>(true)) {
        swerve->isActive = false;
    }
    SetConfiguration();
    HandTapAnimation(handAnimationSpeed);
    SetPanelActive(true);
}

engine::Routine TutorialTapDrop::Hide() {
    co_await engine::WaitForSeconds{1.f};
    dataModel.isComplete = true;
    SetHandlerButtonActive(false);
    SetPanelActive(false);
    StopHandAnimation();
    // Raised last, so listeners run with isComplete already set and the panel already switched
    // off.
    TutorialOnClose.Raise();
}

} // namespace Tutorial
