#pragma once

#include "framework/input/TapControl.h"
#include "framework/levels/Level.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/routine/Routine.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Controllers {

// The auto-click reward: on odd levels from startLevelNumber on, an offer button comes up showInterval
// seconds after the level starts and goes after exitTime. Watching a rewarded ad to the end makes the
// machine tap itself every clickTime seconds for actionTime seconds, with a seconds countdown on the
// button and a pulsing hand over the play field.
class AutoClickAdController : public engine::Component {
public:
    int startLevelNumber = 1;
    float clickTime = 0.2f;
    float actionTime = 30.f;
    float exitTime = 10.f;
    float showInterval = 3.f;
    float handAnimationSpeed = 0.4f;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Button> actionButton;
    engine::Ref<engine::GameObject> handContainer;
    engine::Ref<engine::GameObject> handImage;
    engine::Ref<Keystone::Scripts::InputController::TapControl> tapControl;

    float ActionTimer() const { return _actionTimer; }
    // The reward is running: the machine taps itself.
    bool IsRunning() const { return _clickTimerRoutine.IsRunning(); }

    void LevelStart(Keystone::Scripts::LevelManagement::Level& level);
    void LevelStageComplete(Keystone::Scripts::LevelManagement::Level& level);
    void ShowAdButton();
    void HideAdButton();
    void ResetTimer();
    void EnableActionButton(bool status);
    void StartButtonAnimation();
    void CancelButtonAnimation();
    void UpdateUI();
    void ShowReward();
    void ShowHand();
    void HideHand();

    void Awake() override;

private:
    void RewardResult(bool accepted);
    void StartHandAnimation();
    engine::Routine ClickHandler();
    engine::Routine ClickTimer();
    engine::Routine After(float seconds, void (AutoClickAdController::*action)());

    float _actionTimer = 0.f;
    engine::RoutineHandle _clickHandlerRoutine;
    engine::RoutineHandle _clickTimerRoutine;
    engine::RoutineHandle _hideRoutine;
    engine::RoutineHandle _buttonAnimationRoutine;
    engine::TweenHandle _buttonTween;
    engine::Subscription _levelStart;
    engine::Subscription _levelStageComplete;
    engine::Subscription _click;
};

} // namespace Controllers
