/*
 * Each late update turns the source's fill into the bar's width, and switches the bar off at zero,
 * where a full circle would otherwise remain.
 */
#include "content/kit/FillBar.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace game::ui {

void FillBar::LateUpdate() {
    engine::Image* from = source.Get();
    engine::Image* to = bar.Get();
    if (!from || !to) {
        return;
    }
    const float fill = std::clamp(from->FillAmount(), 0.f, 1.f);
    const glm::vec2 size = engine::RectTransform::Of(gameObject()).Size();
    const bool shown = fill > 0.f;
    if (to->gameObject().ActiveSelf() != shown) {
        to->gameObject().SetActive(shown);
    }
    const float height = size.y;
    // With a 400 x 40 rectangle, half fill gives 40 + 360 * 0.5 = 220.
    const float width = height + (size.x - height) * fill;
    engine::RectTransform::Of(to->gameObject()).SetSizeDelta({width, height});
}

} // namespace game::ui
