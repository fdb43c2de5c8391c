/*
 * Derives a canvas scale factor from the screen size and a reference resolution. The setters and
 * Apply recompute it at once and pass it to the canvas on the same object, if there is one.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/core/Application.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::SetReferenceResolution(glm::vec2 resolution) {
    _referenceResolution = resolution;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _match = std::clamp(match, 0.f, 1.f);
    Apply();
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screen) const {
    // The logarithms and divisions below need positive sizes.
    if (screen.x <= 0.f || screen.y <= 0.f || _referenceResolution.x <= 0.f ||
        _referenceResolution.y <= 0.f) {
        return 1.f;
    }
    const float logWidth = std::log2(screen.x / _referenceResolution.x);
    const float logHeight = std::log2(screen.y / _referenceResolution.y);
    // A 2160 by 1920 screen against 1080 by 1920 gives logs 1 and 0; match 0.5 yields 2 to the
    // power 0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * _match);
}

void CanvasScaler::Apply() {
    if (auto* canvas = GetComponent<Canvas>()) {
        canvas->SetScaleFactor(ScaleFactorFor({static_cast<float>(Application::ScreenWidth()),
                                               static_cast<float>(Application::ScreenHeight())}));
    }
}

} // namespace engine
