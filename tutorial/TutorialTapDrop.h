#pragma once

#include "tutorial/BaseTutorial.h"

namespace Tutorial {

// Teaches holding to drop coins. Nothing in the game starts it by itself: whoever shows it switches the
// swerve input off and must switch it on again once TutorialOnClose is raised.
class TutorialTapDrop : public BaseTutorial {
public:
    engine::Routine Show() override;
    engine::Routine Hide() override;

    void Start() override;

private:
    engine::Subscription _handlerClick;
};

} // namespace Tutorial
