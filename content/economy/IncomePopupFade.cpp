/*
 * Restarts its timer at full alpha on each completed target, then lowers the group's alpha as time
 * passes.
 */
#include "content/economy/IncomePopupFade.h"

#include "economy/IncomeController.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace game {

void IncomePopupFade::Start() {
    _target = Controllers::IncomeController::OnCompleteTargetMoney.Add([this](float) {
        _shown = 0.f;
        if (group) {
            group->SetAlpha(1.f);
        }
    });
}

void IncomePopupFade::Update() {
    engine::CanvasGroup* g = group.Get();
    if (!g || !g->gameObject().ActiveInHierarchy()) {
        return;
    }
    // Game time, as the pop-up's own closing wait.
    _shown += engine::Time::deltaTime();
    // With 1.1 and 0.25, a time of 1.225 s gives 0.125 / 0.25 = 0.5, half faded. A zero
    // fadeSeconds cuts off at holdSeconds instead of dividing by zero.
    const float fade = fadeSeconds > 0.f ? (_shown - holdSeconds) / fadeSeconds : (_shown >= holdSeconds ? 1.f : 0.f);
    g->SetAlpha(1.f - std::clamp(fade, 0.f, 1.f));
}

} // namespace game
