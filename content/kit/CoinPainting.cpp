/*
 * Rasterizes shapes onto a float RGBA canvas that starts fully transparent. Each shape measures a
 * distance or a falloff at the centre of a pixel, turns it into a coverage and hands that to Over,
 * which blends the colour onto what is already there, so the order of calls is the order of the
 * layers. Finish converts the canvas to bytes without changing it, so painting can go on
 * afterwards.
 */
#include "content/kit/CoinPainting.h"

#include "platform/ui/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <utility>

namespace game::ui {
namespace {

using engine::Color;

const glm::vec2 kLight = glm::normalize(glm::vec2(-0.6f, 0.8f)); // from the upper left

// Takes the distance in pixels, negative inside the shape: -0.5 gives 1, the edge itself 0.5, and
// 0.5 gives 0. Callers that measure in radii divide by the size of a pixel first.
float Coverage(float signedDistance) {
    return std::clamp(0.5f - signedDistance, 0.f, 1.f);
}

// Clamping t lets callers pass raw lighting sums: the rim's 0.35 + 0.65 * lit falls to -0.3 on the
// side away from the light and then gives plain a.
Color Mix(std::uint32_t a, std::uint32_t b, float t) {
    const Color ca = Color::Rgb(a);
    const Color cb = Color::Rgb(b);
    t = std::clamp(t, 0.f, 1.f);
    return {ca.r + (cb.r - ca.r) * t, ca.g + (cb.g - ca.g) * t, ca.b + (cb.b - ca.b) * t, 1.f};
}

std::vector<glm::vec2> StarCorners(float outer, float inner) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Corners run counter-clockwise from the top in steps of 36 degrees, with even ones on the
        // outer radius and odd ones on the inner.
        const float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.f;
        const float r = i % 2 == 0 ? outer : inner;
        points.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return points;
}

} // namespace

CoinPainting::Metal CoinPainting::Gold() {
    return {.outline = 0x7A4A0E,
            .rim = 0xF5B520,
            .rimLight = 0xFFE9A0,
            .face = 0xFFC83D,
            .faceDark = 0xD98F16,
            .starLight = 0xFFF1B8,
            .starShade = 0xE39A1C};
}

CoinPainting::CoinPainting(int width, int height)
    : _width(width), _height(height), _rgba(static_cast<std::size_t>(width) * height * 4, 0.f) {}

// The colours are stored unmultiplied, so the weighted sum is divided by the resulting alpha.
// Half-covering white over opaque black gives below 0.5, out 1 and grey 0.5; over an empty pixel
// the colour stays whole and only the alpha is 0.5. The early return keeps that divisor above zero
// and lets shapes run past the canvas.
void CoinPainting::Over(int x, int y, Color color, float coverage) {
    const float a = std::clamp(coverage * color.a, 0.f, 1.f);
    if (a <= 0.f || x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    float* px = &_rgba[(static_cast<std::size_t>(y) * _width + x) * 4];
    const float below = px[3] * (1.f - a);
    const float out = a + below;
    px[0] = (color.r * a + px[0] * below) / out;
    px[1] = (color.g * a + px[1] * below) / out;
    px[2] = (color.b * a + px[2] * below) / out;
    px[3] = out;
}

void CoinPainting::Glow(glm::vec2 center, float radius, Color color) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - center) / radius;
            // The limit is needed because the square would rise again beyond the radius. Halfway
            // out the coverage is 0.25.
            if (d < 1.f) {
                Over(x, y, color, (1.f - d) * (1.f - d));
            }
        }
    }
}

void CoinPainting::Rays(glm::vec2 center, float radius, int count, Color color) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const glm::vec2 d = glm::vec2(x + 0.5f, y + 0.5f) - center;
            const float r = glm::length(d) / radius;
            if (r >= 1.f) {
                continue;
            }
            // Peaks count times around the circle, with one ray along +x. A whole count also makes
            // the wave meet itself where atan2 jumps from pi to -pi.
            const float wave = 0.5f + 0.5f * std::cos(static_cast<float>(count) * std::atan2(d.y, d.x));
            const float w2 = wave * wave;
            // The sixth power narrows the rays: a wave of 0.5 leaves only 1/64.
            Over(x, y, color, w2 * w2 * w2 * (1.f - r));
        }
    }
}

void CoinPainting::Coin(glm::vec2 center, float radius, const Metal& metal, float squash, float degrees) {
    const float turn = glm::radians(degrees);
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    const std::vector<glm::vec2> star = StarCorners(0.5f, 0.22f);
    const float reach = radius + 2.f;
    for (int y = std::max(0, static_cast<int>(center.y - reach)); y < std::min(_height, static_cast<int>(center.y + reach));
         ++y) {
        for (int x = std::max(0, static_cast<int>(center.x - reach));
             x < std::min(_width, static_cast<int>(center.x + reach)); ++x) {
            const glm::vec2 d = glm::vec2(x + 0.5f, y + 0.5f) - center;
            // Into the coin's own frame, in radii.
            glm::vec2 q{c * d.x + s * d.y, -s * d.x + c * d.y};
            // The tilt is undone before the squash, the reverse of how the coin is turned. With
            // squash 0.5 a point half a radius out along the coin's x axis lands on the rim, u =
            // 1. Neither squash nor radius may be zero.
            q.x /= squash;
            q /= radius;
            const float u = glm::length(q);
            if (u > 1.f + 2.f / radius) {
                continue;
            }
            const float px = 1.f / radius; // one pixel, in radii
            // The exact centre has no direction, so a fixed one avoids dividing by zero. As n is
            // in the coin's own frame, the lighting tilts along with the coin.
            const glm::vec2 n = u > 1e-4f ? q / u : glm::vec2(0.f, 1.f);
            const float lit = glm::dot(n, kLight);

            // Well inside the face, the face covers the rim layers whole.
            if (u > 0.7f - px) {
                // Discs are laid from the widest to the narrowest, and each leaves a ring of the
                // one before: at radius 50 the outline keeps 0.08 radii, or 4 pixels.
                Over(x, y, Color::Rgb(metal.outline), Coverage((u - 1.f) / px));
                Over(x, y, Mix(metal.rim, metal.rimLight, 0.35f + 0.65f * lit), Coverage((u - 0.92f) / px));
                // The recessed face's wall: shadowed under the lit side of the rim.
                Over(x, y, Mix(metal.faceDark, metal.rimLight, 0.45f - 0.55f * lit),
                     Coverage((u - 0.76f) / px));
            }
            Over(x, y, Mix(metal.faceDark, metal.face, 0.75f + 0.25f * q.y), Coverage((u - 0.7f) / px));

            // The star reaches 0.5 radii, so pixels farther out skip the costlier polygon test.
            const float starDistance = u < 0.5f + px ? engine::SpriteFactory::PolygonDistance(q, star) : 1.f;
            if (starDistance < px) {
                // Each point is a low pyramid: the facet facing the light is bright, the other shaded.
                const float sector = glm::pi<float>() / 5.f;
                // Angles are counted from the top point, and floor picks one 36 degree facet whose
                // middle direction shades all of it evenly. At 10 degrees past the top the facet's
                // middle is 18 degrees.
                const float a = std::atan2(q.y, q.x) - glm::half_pi<float>();
                const float facet = (std::floor(a / sector) + 0.5f) * sector + glm::half_pi<float>();
                const float facing = glm::dot(glm::vec2(std::cos(facet), std::sin(facet)), kLight);
                Over(x, y, Mix(metal.starShade, metal.starLight, 0.5f + 0.6f * facing), Coverage(starDistance / px));
            }
            // A glossy arc on the rim where the light falls.
            if (u > 0.78f && u < 0.92f && lit > 0.6f) {
                Over(x, y, Color::White(), 0.55f * (lit - 0.6f) / 0.4f);
            }
        }
    }
}

void CoinPainting::Sparkle(glm::vec2 center, float size, float alpha) {
    const float w = size * 0.16f;
    const std::vector<glm::vec2> shape = {{0.f, size}, {w, w},   {size, 0.f},  {w, -w},
                                          {0.f, -size}, {-w, -w}, {-size, 0.f}, {-w, w}};
    // These bounds are not cut to the canvas; Over drops the pixels outside it.
    for (int y = static_cast<int>(center.y - size - 1.f); y <= static_cast<int>(center.y + size + 1.f); ++y) {
        for (int x = static_cast<int>(center.x - size - 1.f); x <= static_cast<int>(center.x + size + 1.f); ++x) {
            const glm::vec2 p = glm::vec2(x + 0.5f, y + 0.5f) - center;
            Over(x, y, Color::White().WithAlpha(alpha), Coverage(engine::SpriteFactory::PolygonDistance(p, shape)));
        }
    }
}

engine::SpritePtr CoinPainting::Finish(std::string name) const {
    std::vector<std::uint8_t> bytes(_rgba.size());
    std::transform(_rgba.begin(), _rgba.end(), bytes.begin(), [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    });
    return std::make_shared<engine::Sprite>(std::move(name), _width, _height, std::move(bytes));
}

} // namespace game::ui
