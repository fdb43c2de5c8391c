/*
 * Runs a hint that locks buttons while its panel is up. A level start or trigger press leads to
 * Show, which passes _buttonsInteractableStatus to LockButtons; a handler press leads to Hide,
 * which gives the same list to RestoreButtons. Both stop early once isComplete is set.
 */
#include "tutorial/TutorialTapToSpeed.h"

#include "platform/ui/Button.h"

namespace Tutorial {

void TutorialTapToSpeed::Start() {
    dataModel.isComplete = GetData(dataModel.name);
    if (dataModel.isComplete) {
        return;
    }
    _buttonsInteractableStatus.clear();
    if (handlerButton) {
        _handleClick = handlerButton->onClick.Add([this] { HandleClick(); });
    }
    if (triggerButton) {
        _triggerClick = triggerButton->onClick.Add([this] { TriggerClick(); });
    }
}

void TutorialTapToSpeed::LevelStarted() {
    if (!dataModel.isComplete && GetData(kSlotUnlockKey) && InFirstStages()) {
        StartRoutine(Show());
    }
}

void TutorialTapToSpeed::TriggerClick() {
    // Completion is left to Show, which tests it before and after its wait. Level 1 passes at any
    // stage, level 4 only at stage 0 or below.
    if (InFirstStages()) {
        StartRoutine(Show());
    }
}

engine::Routine TutorialTapToSpeed::Show() {
    if (dataModel.isComplete) {
        co_return;
    }
    co_await engine::WaitForSeconds{2.f};
    // Finished meanwhile (a second start, or the handler pressed early): the buttons stay as they are.
    if (dataModel.isComplete) {
        co_return;
    }
    SetHandlerButtonActive(true);
    LockButtons(_buttonsInteractableStatus);
    SetConfiguration();
    HandTapAnimation(handAnimationSpeed);
    SetPanelActive(true);
}

engine::Routine TutorialTapToSpeed::Hide() {
    if (dataModel.isComplete) {
        co_return;
    }
    // Dropped ahead of the wait so another press during those 2 s starts no second Hide.
    _handleClick = {};
    co_await engine::WaitForSeconds{2.f};
    RestoreButtons(_buttonsInteractableStatus);
    dataModel.isComplete = true;
    SetPanelActive(false);
    SetHandActive(false);
    StopHandAnimation();
}

void TutorialTapToSpeed::HandleClick() {
    StartRoutine(Hide());
    SaveData();
}

} // namespace Tutorial
