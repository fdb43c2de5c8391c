/*
 * Counts each level start as one custom event, offers the rate popup, and starts a delayed freeze
 * of game time if it opened. The popup's close action sets the time scale back to 1 and clears the
 * visible flag, and that flag is what the freeze routine checks after its wait.
 */
#include "framework/tools/RateUsManager.h"

#include "framework/levels/LevelManager.h"
#include "platform/time/Time.h"

namespace Keystone::Scripts::Tools {

void RateUsManager::Start() {
    _levelStart = LevelManagement::LevelManager::OnLevelStart.Add(
        [this](LevelManagement::Level& level) { LevelStart(level); });
}

void RateUsManager::LevelStart(LevelManagement::Level&) {
    RatePopup* popup = ratePopup.Get();
    if (!popup) {
        return;
    }
    // The event is counted before the checks, so level starts that show nothing still bring the
    // popup closer.
    popup->LogCustomEvent();
    if (popup->CustomEventCount() < popup->MinCustomEventsBeforeFirstDisplay() ||
        (interstitialIsShow && interstitialIsShow())) {
        return;
    }
    const engine::Ref<RatePopup> shown = popup;
    // The time scale is restored before the popup is looked up, so time runs again even if the
    // popup object is gone by then.
    popup->ShowRatePopup([shown] {
        engine::Time::SetTimeScale(1.f);
        if (RatePopup* p = shown.Get()) {
            p->ClearPopupVisible();
        }
    });
    // ShowRatePopup can decline without reporting it, so the flag tells whether it is open. A
    // delay left from an earlier display is stopped first, or it could freeze the game too early.
    if (popup->IsPopupVisible()) {
        StopRoutine(_freezeRoutine);
        _freezeRoutine = StartRoutine(FreezeAfterDelay());
    }
}

engine::Routine RateUsManager::FreezeAfterDelay() {
    co_await engine::WaitForSeconds{FreezeDelay};
    // Closed within the first second: nothing is left to freeze for.
    const RatePopup* popup = ratePopup.Get();
    if (popup && popup->IsPopupVisible()) {
        engine::Time::SetTimeScale(0.f);
    }
}

} // namespace Keystone::Scripts::Tools
