#pragma once

#include "tutorial/BaseTutorial.h"

namespace Keystone::Scripts::InputController {
class SwerveController;
}

namespace Tutorial {

// When the first stage of level 1 ends: the swerve input stays off for 2 s, then the hand swipes over
// the funnel until the player holds a finger down. The game keeps running.
class TutorialSwerveFunnel : public BaseTutorial {
public:
    engine::Routine Show() override;
    engine::Routine Hide() override;
    void LevelStageCompleted() override;
    void Handler();

    void Start() override;

private:
    // The swerve controller rides on the level's funnel, which comes with each level.
    Keystone::Scripts::InputController::SwerveController* SwerveControl();
    void SetSwerveActive(bool active);

    engine::Ref<Keystone::Scripts::InputController::SwerveController> _swerveController;
    engine::Subscription _swerveHandler;
};

} // namespace Tutorial
