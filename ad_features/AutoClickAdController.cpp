/*
 * Runs the auto-click offer as a chain of delayed calls, routines and tweens. A level start
 * schedules ShowAdButton, a press on the button goes through ShowReward to the ad provider, and an
 * earned reward starts ClickHandler and ClickTimer side by side. Both loops read _actionTimer, but
 * only ClickTimer counts it down, so it decides when the tapping ends. HideAdButton is the common
 * way out for an expired offer, a finished reward and a completed stage; it stops both loops and
 * refills the timer.
 */
#include "ad_features/AutoClickAdController.h"

#include "ad_features/VantorAdProvider.h"
#include "framework/levels/LevelManager.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace Controllers {

using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

namespace {
constexpr float kButtonPulseScale = 1.03f;
constexpr float kButtonPulseTime = 1.f;
// A pulse takes one second up and one back, so the button rests for about two seconds of each
// cycle.
constexpr float kButtonPulseRepeat = 4.f;
constexpr float kHandPulseScale = 1.1f;
} // namespace

void AutoClickAdController::Awake() {
    _levelStart = LevelManager::OnLevelStart.Add([this](Level& level) { LevelStart(level); });
    _levelStageComplete =
        LevelManager::OnLevelStageComplete.Add([this](Level& level) { LevelStageComplete(level); });
    if (actionButton) {
        _click = actionButton->onClick.Add([this] { ShowReward(); });
    }
    HideAdButton();
    HideHand();
}

void AutoClickAdController::LevelStart(Level& level) {
    const int number = level.LevelNumber();
    // With startLevelNumber at 1, levels 1, 3 and 5 get the offer; even numbers are the ones
    // FlyerAdController acts on.
    if (number < startLevelNumber || number % 2 == 0) {
        return;
    }
    _actionTimer = actionTime;
    Invoke([this] { ShowAdButton(); }, showInterval);
}

void AutoClickAdController::LevelStageComplete(Level& level) {
    // Stage number 0 leaves the offer and a running reward alone; any other ends both through
    // HideAdButton.
    if (level.LevelStageNumber() == 0) {
        return;
    }
    _actionTimer = actionTime;
    HideAdButton();
}

void AutoClickAdController::ShowAdButton() {
    if (actionButton) {
        // The button must be active before StartButtonAnimation, which gives up on one that is
        // inactive in the hierarchy.
        actionButton->gameObject().SetActive(true);
    }
    EnableActionButton(true);
    StartButtonAnimation();
    UpdateUI();
    StopRoutine(_hideRoutine);
    _hideRoutine = StartRoutine(After(exitTime, &AutoClickAdController::HideAdButton));
}

void AutoClickAdController::HideAdButton() {
    if (actionButton) {
        actionButton->gameObject().SetActive(false);
    }
    // Both loops stop before the timer is refilled; a ClickHandler still alive would see a
    // positive _actionTimer and go on tapping.
    StopRoutine(_clickHandlerRoutine);
    StopRoutine(_clickTimerRoutine);
    _actionTimer = actionTime;
    HideHand();
}

void AutoClickAdController::ResetTimer() {
    _actionTimer = actionTime;
}

void AutoClickAdController::EnableActionButton(bool status) {
    if (actionButton) {
        actionButton->SetInteractable(status);
    }
}

void AutoClickAdController::StartButtonAnimation() {
    // HideAdButton does not cancel the repeat: the next scheduled call finds the button inactive
    // here and schedules no further one.
    if (!actionButton || !actionButton->gameObject().ActiveInHierarchy()) {
        return;
    }
    engine::Transform& button = actionButton->transform();
    _buttonTween.Kill();
    const engine::Ref<AutoClickAdController> self = this;
    _buttonTween = engine::Tweens::Scale(button, glm::vec3(kButtonPulseScale), kButtonPulseTime)
                       .SetEase(engine::Ease::OutBounce)
                       .OnComplete([self] {
                           AutoClickAdController* controller = self.Get();
                           if (controller && controller->actionButton) {
                               controller->_buttonTween = engine::Tweens::Scale(
                                   controller->actionButton->transform(), glm::vec3(1.f), kButtonPulseTime);
                           }
                       });
    StopRoutine(_buttonAnimationRoutine);
    _buttonAnimationRoutine =
        StartRoutine(After(kButtonPulseRepeat, &AutoClickAdController::StartButtonAnimation));
}

void AutoClickAdController::CancelButtonAnimation() {
    // Only the repeat is stopped. A pulse already under way still finishes, so the button returns
    // to scale 1.
    StopRoutine(_buttonAnimationRoutine);
}

void AutoClickAdController::UpdateUI() {
    if (timeText) {
        timeText->SetText(fmt::format("{} SEC", _actionTimer));
    }
}

void AutoClickAdController::ShowReward() {
    Vantor::VantorAdProvider* provider = Vantor::VantorAdProvider::instance.Get();
    if (!provider) {
        return;
    }
    const engine::Ref<AutoClickAdController> self = this;
    provider->ShowReward([self](bool accepted) {
        if (AutoClickAdController* controller = self.Get()) {
            controller->RewardResult(accepted);
        }
    });
}

void AutoClickAdController::RewardResult(bool accepted) {
    if (!accepted) {
        return;
    }
    // The exitTime countdown has to stop here, or HideAdButton would cut the reward short.
    StopRoutine(_hideRoutine);
    _clickHandlerRoutine = StartRoutine(ClickHandler());
    _clickTimerRoutine = StartRoutine(ClickTimer());
    // The button stays visible for its countdown but takes no press until ShowAdButton enables it
    // again.
    EnableActionButton(false);
    CancelButtonAnimation();
    ShowHand();
}

engine::Routine AutoClickAdController::ClickHandler() {
    while (_actionTimer > 0.f) {
        if (tapControl) {
            tapControl->AutoClick();
        }
        co_await engine::WaitForSeconds{clickTime};
    }
}

engine::Routine AutoClickAdController::ClickTimer() {
    while (_actionTimer > 0.f) {
        // Counting comes before the wait: with actionTime 30 the label starts at 29 and shows 0
        // during the last second, before the button goes.
        _actionTimer -= 1.f;
        UpdateUI();
        co_await engine::WaitForSeconds{1.f};
    }
    HideAdButton();
}

engine::Routine AutoClickAdController::After(float seconds, void (AutoClickAdController::*action)()) {
    co_await engine::WaitForSeconds{seconds};
    (this->*action)();
}

void AutoClickAdController::ShowHand() {
    if (handContainer) {
        handContainer->SetActive(true);
    }
    StartHandAnimation();
}

void AutoClickAdController::HideHand() {
    if (handContainer) {
        handContainer->SetActive(false);
    }
    if (handImage) {
        handImage->transform().SetLocalScale(glm::vec3(1.f));
    }
}

void AutoClickAdController::StartHandAnimation() {
    engine::GameObject* hand = handImage.Get();
    if (!hand) {
        return;
    }
    const engine::Ref<AutoClickAdController> self = this;
    const engine::Ref<engine::Transform> target = hand->transform();
    const float half = handAnimationSpeed;
    // Growing and shrinking take handAnimationSpeed seconds each, 0.8 s a pulse at the default
    // 0.4. The second tween's completion calls this method again, so the pulse repeats until the
    // controller or the hand is gone.
    engine::Tweens::Scale(hand->transform(), {kHandPulseScale, kHandPulseScale, 1.f}, half)
        .OnComplete([self, target, half] {
            if (engine::Transform* t = target.Get()) {
                engine::Tweens::Scale(*t, glm::vec3(1.f), half).OnComplete([self] {
                    if (AutoClickAdController* controller = self.Get()) {
                        controller->StartHandAnimation();
                    }
                });
            }
        });
}

} // namespace Controllers
