#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Where a screen of a fixed shape sits on a surface of another: the largest rectangle of that aspect,
// centred, with bars left and right or above and below. Surface pixels, origin at the bottom left.
struct Letterbox {
    glm::ivec2 origin{0};
    glm::ivec2 size{0};

    // aspect is the screen's width over its height; 0 (or less) fills the surface.
    static Letterbox Fit(glm::ivec2 surface, float aspect);

    // A surface point in the screen's pixels (outside the screen on a bar).
    glm::vec2 ToScreen(glm::vec2 surfacePoint) const { return surfacePoint - glm::vec2(origin); }
    // Whether a point in the screen's pixels is on the screen, its edges included.
    bool Contains(glm::vec2 screenPoint) const;

    bool operator==(const Letterbox&) const = default;
};

} // namespace engine
