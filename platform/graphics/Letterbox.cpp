/*
 * Fits a rectangle of a given aspect into a surface by trying the full height first and falling
 * back to the full width when that would be too wide.
 */
#include "platform/graphics/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(glm::ivec2 surface, float aspect) {
    surface = {std::max(surface.x, 0), std::max(surface.y, 0)};
    // Written as a negation so that a NaN aspect also fills the surface.
    if (!(aspect > 0.f) || surface.x == 0 || surface.y == 0) {
        return {{0, 0}, surface};
    }
    // Rounded to whole pixels, so that a surface of the aspect itself (540 x 960) is filled exactly.
    glm::ivec2 size = surface;
    // For 1920 x 1080 at 0.5625 this gives 608, hence origin (656, 0).
    const int widthForHeight = static_cast<int>(std::lround(static_cast<double>(surface.y) * aspect));
    if (widthForHeight < surface.x) {
        size.x = std::max(1, widthForHeight);
    } else {
        size.y =
            std::clamp(static_cast<int>(std::lround(static_cast<double>(surface.x) / aspect)), 1, surface.y);
    }
    return {(surface - size) / 2, size};
}

bool Letterbox::Contains(glm::vec2 screenPoint) const {
    return screenPoint.x >= 0.f && screenPoint.y >= 0.f && screenPoint.x <= static_cast<float>(size.x) &&
           screenPoint.y <= static_cast<float>(size.y);
}

} // namespace engine
