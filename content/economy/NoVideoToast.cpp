/*
 * Listens for the event that no rewarded video can be had and runs the toast from one timer,
 * _shown: negative means idle, zero or more is the unscaled time since the last press.
 */
#include "content/economy/NoVideoToast.h"

#include "economy/PlayerUpgradeController.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace game {

void NoVideoToast::Awake() {
    _noVideo = Controllers::PlayerUpgradeController::OnNoRewardedVideo.Add([this] {
        _shown = 0.f;
        if (toast) {
            toast->SetActive(true);
        }
    });
}

void NoVideoToast::Update() {
    if (_shown < 0.f || !toast) {
        return;
    }
    _shown += engine::Time::unscaledDeltaTime();
    // With the defaults, 1.55 s gives (1.55 - 1.4) / 0.3 = 0.5, so alpha is 0.5. The floor keeps a
    // zero fadeSeconds from dividing by zero.
    const float fade = std::clamp((_shown - holdSeconds) / std::max(fadeSeconds, 1e-3f), 0.f, 1.f);
    if (group) {
        group->SetAlpha(1.f - fade);
    }
    if (fade >= 1.f) {
        toast->SetActive(false);
        _shown = -1.f;
    }
}

} // namespace game
