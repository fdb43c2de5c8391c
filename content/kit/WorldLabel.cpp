/*
 * Settles visibility first and position second, so a label whose target is gone still hides its
 * content before the early return.
 */
#include "content/kit/WorldLabel.h"

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game {

void WorldLabel::LateUpdate() {
    engine::Transform* point = target.Get();
    if (content) {
        // The content should be a child, not the label's own object: once that was inactive, this
        // update would no longer run to show it again.
        const bool shown = point && point->gameObject().ActiveInHierarchy();
        if (content->ActiveSelf() != shown) {
            content->SetActive(shown);
        }
    }
    if (!point) {
        return;
    }
    if (!_rect) {
        _rect = GetComponent<engine::RectTransform>();
        _canvas = GetComponentInParent<engine::Canvas>();
    }
    engine::RectTransform* rect = _rect.Get();
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera || !rect) {
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(point->Position() + offset);
    const engine::Canvas* canvas = _canvas.Get();
    // Turns pixels into canvas units: 540 pixels at scale 0.5 are 1080 units. A missing canvas or
    // a zero scale counts as 1, which avoids dividing by zero.
    const float scale = canvas && canvas->ScaleFactor() > 0.f ? canvas->ScaleFactor() : 1.f;
    rect->SetAnchoredPosition({screen.x / scale, screen.y / scale});
}

} // namespace game
