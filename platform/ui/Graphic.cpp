/*
 * Links a graphic to its rectangle and root canvas: waking up ensures a RectTransform exists, and
 * the hit test asks that rectangle.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() {
    return RectTransform::Of(gameObject());
}

const RectTransform* Graphic::GetRectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

Canvas* Graphic::GetCanvas() const {
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        // Nested canvases are passed over, so the walk goes on up to a root canvas.
        if (auto* canvas = t->gameObject().GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
            return canvas;
        }
    }
    return nullptr;
}

bool Graphic::Raycast(glm::vec2 screenPoint) const {
    const RectTransform* rect = GetRectTransform();
    return rect && rect->ContainsScreenPoint(screenPoint);
}

} // namespace engine
