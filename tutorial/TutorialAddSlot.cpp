/*
 * Runs a hint that pauses the game until its handler button is pressed. Start reads the stored
 * state, LevelStarted launches Show, and the button press launches Hide and saves. Hide undoes
 * what Show did: it gives the buttons back, restores the time scale and hides the panel and hand.
 * Both routines do nothing once dataModel.isComplete is set.
 */
#include "tutorial/TutorialAddSlot.h"

#include "platform/time/Time.h"
#include "platform/ui/Button.h"

namespace Tutorial {

void TutorialAddSlot::Start() {
    dataModel.isComplete = GetData(dataModel.name);
    if (dataModel.isComplete) {
        return;
    }
    _buttonsInteractableStatus.clear();
    if (handlerButton) {
        _handlerClick = handlerButton->onClick.Add([this] { HandlerClick(); });
    }
}

void TutorialAddSlot::LevelStarted() {
    // A level start does not reset the stage number, so level 3 qualifies while no stage has been
    // completed, but no longer after stage 1 has been.
    if (!dataModel.isComplete && (LevelNumber() == 1 || LevelStageNumber() <= 0)) {
        StartRoutine(Show());
    }
}

engine::Routine TutorialAddSlot::Show() {
    if (dataModel.isComplete) {
        co_return;
    }
    co_await engine::WaitForSeconds{1.f};
    // Pressed during the wait: showing now would pause the game with nothing left to close the hint.
    if (dataModel.isComplete) {
        co_return;
    }
    SetConfiguration();
    HandTapAnimation(handAnimationSpeed);
    SetPanelActive(true);
    LockButtons(_buttonsInteractableStatus);
    // Pausing comes after the one-second wait. The hand keeps pulsing because its tween ignores
    // the time scale.
    engine::Time::SetTimeScale(0.f);
}

engine::Routine TutorialAddSlot::Hide() {
    if (dataModel.isComplete) {
        co_return;
    }
    RestoreButtons(_buttonsInteractableStatus);
    engine::Time::SetTimeScale(1.f);
    SetPanelActive(false);
    SetHandActive(false);
    dataModel.isComplete = true;
    StopHandAnimation();
}

void TutorialAddSlot::HandlerClick() {
    StartRoutine(Hide());
    SaveData();
}

} // namespace Tutorial
