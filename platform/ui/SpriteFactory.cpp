/*
 * Turns signed distance functions into RGBA sprites: the shape builders hand a lambda to
 * FromShape, which samples it at each pixel centre and stores the result as alpha. The lambdas
 * capture locals by reference, which works because FromShape has finished with them when it
 * returns.
 */
#include "platform/ui/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace engine {
namespace {

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

} // namespace

SpritePtr SpriteFactory::FromShape(std::string name, int width, int height, const Shape& shape, Color color,
                                   glm::vec4 border) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // An edge through the pixel centre (d = 0) gives 0.5; d <= -0.5 is fully covered and d
            // >= 0.5 is empty.
            const float coverage = std::clamp(0.5f - d, 0.f, 1.f);
            std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // The colour is not scaled by coverage: with straight alpha only the fourth byte
            // carries the edge.
            px[0] = ToByte(color.r);
            px[1] = ToByte(color.g);
            px[2] = ToByte(color.b);
            px[3] = ToByte(color.a * coverage);
        }
    }
    return std::make_shared<Sprite>(std::move(name), width, height, std::move(rgba), border);
}

SpritePtr SpriteFactory::White() {
    // Made on first use and then shared, so it keeps one id for the whole run.
    static const SpritePtr white =
        std::make_shared<Sprite>("White", 1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    return white;
}

float SpriteFactory::RoundedRectDistance(glm::vec2 p, glm::vec2 center, glm::vec2 halfSize, float radius) {
    // Folds the point into one quadrant and shrinks the box by the radius. With halfSize 10 x 10,
    // radius 4 and p 10 right of the centre, q is (4, -6) and the result is 4 + 0 - 4 = 0, on the
    // edge.
    const glm::vec2 q = glm::abs(p - center) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

SpritePtr SpriteFactory::RoundedRect(int width, int height, int radius) {
    const glm::vec2 half{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    const float r = static_cast<float>(radius);
    return FromShape(
        "RoundedRect", width, height, [&](glm::vec2 p) { return RoundedRectDistance(p, half, half, r); },
        Color::White(), glm::vec4(r));
}

SpritePtr SpriteFactory::Circle(int diameter) {
    const float r = static_cast<float>(diameter) * 0.5f;
    return FromShape("Circle", diameter, diameter,
                     [&](glm::vec2 p) { return glm::length(p - glm::vec2(r)) - r; });
}

SpritePtr SpriteFactory::Ring(int diameter, int thickness) {
    const float r = static_cast<float>(diameter) * 0.5f;
    const float t = static_cast<float>(thickness);
    return FromShape("Ring", diameter, diameter, [&](glm::vec2 p) {
        // Diameter 20 and thickness 4 put the middle of the band at radius 8, so radii 6 and 10
        // both give 0.
        return std::abs(glm::length(p - glm::vec2(r)) - (r - t * 0.5f)) - t * 0.5f;
    });
}

float SpriteFactory::PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& points) {
    float best = std::numeric_limits<float>::max();
    bool inside = false;
    // j trails i and starts at the last point, which closes the outline.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const glm::vec2 a = points[j];
        const glm::vec2 b = points[i];
        const glm::vec2 ab = b - a;
        // Clamping measures to the segment, not its endless line; the small minimum avoids 0 / 0
        // when two points coincide.
        const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.f, 1.f);
        best = std::min(best, glm::length(p - (a + ab * t)));
        // Each edge crossed by a ray to the right flips the state, so winding does not matter. The
        // first test rules out b.y == a.y before the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ab.x) {
            inside = !inside;
        }
    }
    return inside ? -best : best;
}

SpritePtr SpriteFactory::Polygon(std::string name, int width, int height, std::vector<glm::vec2> points) {
    return FromShape(std::move(name), width, height, [&](glm::vec2 p) { return PolygonDistance(p, points); });
}

} // namespace engine
