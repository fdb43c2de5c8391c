#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/Sprite.h"

#include <functional>
#include <vector>

namespace engine {

// Procedural pictures: shapes drawn from signed distances with one pixel of anti-aliasing. White
// shapes are tinted by the image colour; the repository carries no bitmap art.
class SpriteFactory {
public:
    // Signed distance in pixels from a pixel centre to the shape's edge (negative inside).
    using Shape = std::function<float(glm::vec2)>;

    static SpritePtr FromShape(std::string name, int width, int height, const Shape& shape,
                               Color color = Color::White(), glm::vec4 border = glm::vec4(0.f));
    // 1 x 1 white.
    static SpritePtr White();
    // A rounded rectangle whose corners survive slicing (its border is the radius).
    static SpritePtr RoundedRect(int width, int height, int radius);
    static SpritePtr Circle(int diameter);
    static SpritePtr Ring(int diameter, int thickness);
    // A polygon through the points (pixels, counter-clockwise or clockwise) in a width x height picture.
    static SpritePtr Polygon(std::string name, int width, int height, std::vector<glm::vec2> points);

    static float RoundedRectDistance(glm::vec2 p, glm::vec2 center, glm::vec2 halfSize, float radius);
    static float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& points);
};

} // namespace engine
