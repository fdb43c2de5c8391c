#pragma once

#include "tutorial/BaseTutorial.h"

namespace Tutorial {

// Shows the hand tapping the machine once the slot hint is done: at a level start, or 2 s after a press
// of the trigger button. The game keeps running; the upgrade buttons stay greyed until 2 s after the
// handler button (over the machine) is pressed.
class TutorialTapToSpeed : public BaseTutorial {
public:
    // The slot hint's stored key: this hint comes after it.
    static constexpr const char* kSlotUnlockKey = "SlotUnlock";

    engine::Routine Show() override;
    engine::Routine Hide() override;
    void LevelStarted() override;
    void HandleClick();
    void TriggerClick();

    void Start() override;

private:
    bool InFirstStages() const { return LevelNumber() == 1 || LevelStageNumber() <= 0; }

    std::vector<bool> _buttonsInteractableStatus;
    engine::Subscription _handleClick;
    engine::Subscription _triggerClick;
};

} // namespace Tutorial
