#pragma once

#include "tutorial/BaseTutorial.h"

namespace Tutorial {

// Points at the slot upgrade button at a level start (the first level, or any level before a stage has
// been completed in this run), with the other upgrade buttons greyed and the game paused; a press of
// the handler button ends it.
class TutorialAddSlot : public BaseTutorial {
public:
    engine::Routine Show() override;
    engine::Routine Hide() override;
    void LevelStarted() override;
    void HandlerClick();

    void Start() override;

private:
    std::vector<bool> _buttonsInteractableStatus;
    engine::Subscription _handlerClick;
};

} // namespace Tutorial
