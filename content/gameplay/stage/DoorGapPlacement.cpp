/*
 * Each late update asks the live door rows for their widest free band, then scales the element to
 * fit it and moves its centre there. Start records the built height first, because the element
 * goes back to it, at full scale, once there is no band.
 */
#include "content/gameplay/stage/DoorGapPlacement.h"

#include "content/gameplay/stage/DoorRows.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace game {

void DoorGapPlacement::Start() {
    _builtY = engine::RectTransform::Of(gameObject()).AnchoredPosition().y;
}

void DoorGapPlacement::LateUpdate() {
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    const DoorRows* rows = DoorRows::Live();
    const std::optional<DoorRows::Band> gap = rows ? rows->WidestGap() : std::nullopt;
    if (!gap) {
        if (_placed) {
            rect.SetAnchoredPosition({rect.AnchoredPosition().x, _builtY});
            transform().SetLocalScale(glm::vec3(1.f));
            _placed = false;
        }
        return;
    }
    const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    const float scale = canvas && canvas->ScaleFactor() > 0.f ? canvas->ScaleFactor() : 1.f;
    const float needed = (height > 0.f ? height : rect.Size().y) * scale;
    // Both sides are in screen pixels by now. A band of 250 with margin 8 and a needed height of
    // 200 * 1.5 = 300 gives 234 / 300 = 0.78. Below 0.3 the element stops shrinking and may
    // overlap the doors.
    const float fit = std::clamp((gap->Height() - 2.f * margin) / std::max(needed, 1.f), 0.3f, 1.f);
    transform().SetLocalScale(glm::vec3(fit));
    glm::vec3 position = transform().Position();
    position.y = gap->Centre();
    transform().SetPosition(position);
    _placed = true;
}

} // namespace game
