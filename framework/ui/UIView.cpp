/*
 * Turns level events and the load-time flag into showing and hiding a screen. Awake finds or adds
 * the CanvasGroup and subscribes to three LevelManager events; each leads to ActivateCanvas or
 * DeActivateCanvas, and from there through DelayAction to Fade. An override of Awake has to call
 * this one, because without the group Fade does nothing.
 */
#include "framework/ui/UIView.h"

#include "framework/levels/LevelManager.h"
#include "platform/tween/Tweens.h"

namespace Keystone::Scripts::UI {

using LevelManagement::Level;
using LevelManagement::LevelManager;

void UIView::Awake() {
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) {
        group = &gameObject().AddComponent<engine::CanvasGroup>();
    }
    _alphaGroup = group;
    // Starts transparent, so a screen that is activated first and faded in after its delay stays
    // unseen while it waits.
    group->SetAlpha(0.f);

    const auto listener = [this](bool show) {
        // The flag is copied into the listener, while the calls stay virtual, so a derived
        // screen's override runs.
        return [this, show](Level& level) {
            if (show) {
                ActivateCanvas(level);
            } else {
                DeActivateCanvas(level);
            }
        };
    };
    _onStart = LevelManager::OnLevelStart.Add(listener(showOnStart));
    _onComplete = LevelManager::OnLevelComplete.Add(listener(showOnSuccess));
    _onFail = LevelManager::OnLevelFail.Add(listener(showOnFail));
}

void UIView::OnDestroy() {
    _onStart.Reset();
    _onComplete.Reset();
    _onFail.Reset();
}

void UIView::ActivateCanvas(Level&) {
    gameObject().SetActive(true);
    DelayAction([this] { Fade(1.f, 0.5f); });
}

void UIView::DeActivateCanvas(Level&) {
    Hide();
}

void UIView::Hide() {
    // Events also reach screens that are already hidden; those need no second fade.
    if (!gameObject().ActiveInHierarchy()) {
        return;
    }
    if (_alphaGroup) {
        // Fade would block presses too, but only once the delay has passed.
        _alphaGroup->SetInteractable(false);
    }
    DelayAction([this] { Fade(0.f, 0.25f, [this] { gameObject().SetActive(false); }); });
}

void UIView::UpdateStartStatus() {
    if (!showOnLoad) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    DelayAction([this] { Fade(1.f, 0.5f); });
}

void UIView::FadeIn() {
    DelayAction([this] { Fade(1.f, 0.5f); });
}

void UIView::DelayAction(std::function<void()> onDelayDurationComplete) {
    if (!hasDelay) {
        onDelayDurationComplete();
        return;
    }
    StartRoutine(DelayRoutine(delayDuration, std::move(onDelayDurationComplete)));
}

engine::Routine UIView::DelayRoutine(float seconds, std::function<void()> action) {
    // Both parameters are held by value in the coroutine, so they outlive the DelayAction call
    // that started it.
    co_await engine::WaitForSeconds{seconds};
    action();
}

void UIView::Fade(float alpha, float duration, std::function<void()> onComplete) {
    engine::CanvasGroup* group = _alphaGroup.Get();
    if (!group) {
        return;
    }
    // A newer fade replaces the one running, so a hide that is still fading cannot deactivate a screen
    // that has been shown again meanwhile.
    _fade.Kill();
    // A screen fading in takes presses from the start of the fade, not from its end.
    group->SetInteractable(alpha > 0.f);
    const engine::Ref<engine::CanvasGroup> target = group;
    _fade = engine::Tweens::Alpha([target] { return target ? target->Alpha() : 0.f; },
                                  [target](float a) {
                                      if (target) {
                                          target->SetAlpha(a);
                                      }
                                  },
                                  alpha, duration)
                .SetTarget(gameObject());
    if (onComplete) {
        _fade.OnComplete(std::move(onComplete));
    }
}

} // namespace Keystone::Scripts::UI
