/*
 * Copies the source's clamped alpha onto this object's graphic, which keeps its own red, green and
 * blue.
 */
#include "content/kit/GraphicAlphaLink.h"

#include <algorithm>

namespace game::ui {

void GraphicAlphaLink::Follow() {
    engine::Graphic* target = GetComponent<engine::Graphic>();
    if (!source || !target) {
        return;
    }
    target->SetColor(target->Color().WithAlpha(std::clamp(source->Color().a, 0.f, 1.f)));
}

} // namespace game::ui
