/*
 * Runs the win screen from its opening to its close, while the next level starts underneath.
 * ActivateCanvas resets the state, schedules the next button and starts the animations. Closing
 * needs the next level's start, seen by DeActivateCanvas, plus either a press, seen by
 * LoadNextLevel, or the end of keepSeconds. The two can come in either order, so each leaves a
 * flag for the other, and both end in Close.
 */
#include "framework/ui/UIWinCanvas.h"

#include "framework/currency/CurrencyController.h"
#include "framework/currency/MoneyText.h"
#include "framework/levels/LevelManager.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

#include <cmath>

namespace Keystone::Scripts::UI {

void UIWinCanvas::Awake() {
    UIView::Awake();
    if (nextButton) {
        _nextClick = nextButton->onClick.Add([this] { LoadNextLevel(); });
    }
}

void UIWinCanvas::OnDestroy() {
    UIView::OnDestroy();
    _nextClick.Reset();
    if (nextButton) {
        nextButton->onClick.Clear();
    }
}

void UIWinCanvas::ActivateCanvas(LevelManagement::Level& levelData) {
    UIView::ActivateCanvas(levelData);
    _open = true;
    // Numbers this opening, so that a close timer left from an earlier one can be told apart.
    ++_opening;
    _nextPressed = false;
    _nextStarted = false;
    _openedAt = engine::Time::time();

    if (nextButton) {
        nextButton->gameObject().SetActive(false);
        const engine::Ref<engine::Button> button = nextButton;
        Invoke(
            [button] {
                if (button) {
                    button->gameObject().SetActive(true);
                }
            },
            nextButtonDelay);
    }

    StartWinAnimation();

    const float target =
        Currency::MoneyText::RoundToCents(Currency::CurrencyController::Instance().CurrentLevelEarnedMoney());
    // Checked last, so a screen without this label still gets its button and win animation.
    if (!currencyText) {
        return;
    }
    currencyText->SetText("0");
    _countUp.Kill();
    const engine::Ref<engine::Text> label = currencyText;
    _countUp = engine::Tweens::Value(0.f, target, currencyIncreaseDuration, [label](float value) {
                   if (label) {
                       // Whole dollars while counting: tenths flickering past read as noise.
                       label->SetText(Currency::MoneyText::OneDecimal(std::floor(value + 0.5f)));
                   }
               }).SetTarget(gameObject());
}

void UIWinCanvas::StartWinAnimation() {
    // A win shown again before its animation ended starts from the finished poses, not from half-grown
    // ones.
    _winAnimation.Kill(true);
    engine::TweenHandle sequence = engine::Tweens::Sequence().SetTarget(gameObject());
    if (youWinImage) {
        engine::Transform& picture = youWinImage->transform();
        // Read before the scale is zeroed, as it is the size the tween grows back to.
        const glm::vec3 scale = picture.LocalScale();
        picture.SetLocalScale(glm::vec3(0.f));
        sequence.Append(engine::Tweens::Scale(picture, scale, pictureGrowDuration));
    }
    for (const engine::Ref<engine::GameObject>& star : starIcons) {
        if (!star) {
            continue;
        }
        engine::Transform& icon = star->transform();
        const glm::vec3 scale = icon.LocalScale();
        icon.SetLocalScale(glm::vec3(0.f));
        sequence.Append(engine::Tweens::Scale(icon, scale, starGrowDuration).SetDelay(starDelay));
    }
    _winAnimation = sequence;
}

void UIWinCanvas::DeActivateCanvas(LevelManagement::Level& levelData) {
    if (!_open) {
        UIView::DeActivateCanvas(levelData);
        return;
    }
    _nextStarted = true;
    // Time spent waiting for the level counts: with keepSeconds 4 and a start 1.5 s after opening,
    // 2.5 s are left.
    const float left = keepSeconds - (engine::Time::time() - _openedAt);
    if (_nextPressed || left <= 0.f) {
        Close();
        return;
    }
    // If the button closes the screen and another win opens it before this timer fires, the
    // numbers differ and the new opening is left alone.
    const int opening = _opening;
    Invoke(
        [this, opening] {
            if (opening == _opening) {
                Close();
            }
        },
        left);
}

void UIWinCanvas::LoadNextLevel() {
    if (!_open) {
        return;
    }
    _nextPressed = true;
    // Before the next level has started, a press is only remembered; DeActivateCanvas then closes
    // without waiting.
    if (_nextStarted) {
        Close();
    } else if (!LevelManagement::LevelManager::Instance()) {
        // No level flow to bring the next level: the scene is loaded again with the stored one.
        engine::SceneManager::LoadScene(engine::SceneManager::ActiveScene().BuildIndex());
    }
}

void UIWinCanvas::Close() {
    if (!_open) {
        return;
    }
    // Cleared before hiding, so a later press or timer finds nothing to close.
    _open = false;
    Hide();
}

} // namespace Keystone::Scripts::UI
