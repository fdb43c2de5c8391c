/*
 * Builds the triangles for an image and hands them to the draw list. Populate works out the final
 * colour and opens a batch for the sprite, and BuildGeometry fills it according to the image type:
 * one quad, a grid of nine quads, or a partial fill. All positions are computed in the rectangle's
 * local space and pass through toScreen as each vertex is written.
 */
#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Appends vertices to a list owned by the caller; it holds references, so it must not outlive the
// list or the matrix.
struct Emitter {
    std::vector<UiVertex>& out;
    const glm::mat4& toScreen;
    glm::vec4 color;
    // Maps local rect positions to texture coordinates (for fills that cut the picture).
    glm::vec2 rectMin;
    glm::vec2 rectSize;

    void Vertex(glm::vec2 local, glm::vec2 uv) {
        const glm::vec4 p = toScreen * glm::vec4(local, 0.f, 1.f);
        out.push_back({glm::vec2(p), uv, color});
    }
    void Vertex(glm::vec2 local) { Vertex(local, (local - rectMin) / rectSize); }
    void Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax) {
        // Empty quads are dropped, which lets the sliced grid pass zero-width borders without a
        // check of its own.
        if (max.x <= min.x || max.y <= min.y) {
            return;
        }
        Vertex(min, uvMin);
        Vertex({max.x, min.y}, {uvMax.x, uvMin.y});
        Vertex(max, uvMax);
        Vertex(min, uvMin);
        Vertex(max, uvMax);
        Vertex({min.x, max.y}, {uvMin.x, uvMax.y});
    }
};

// Point on the rectangle's outline in direction angle from its centre.
glm::vec2 OnOutline(glm::vec2 center, glm::vec2 half, float angle) {
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    // The nearer of the vertical and horizontal edges wins. With half size (50, 25) at 45 degrees,
    // tx is about 70.7 and ty about 35.4, so the point is (25, 25) from the centre. The huge
    // fallback takes an axis the ray never crosses out of the choice.
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return center + d * std::min(tx, ty);
}

float OriginAngle(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::Right:
        return 0.f;
    case FillOrigin::Top:
        return glm::half_pi<float>();
    case FillOrigin::Left:
        return glm::pi<float>();
    case FillOrigin::Bottom:
        break;
    }
    return -glm::half_pi<float>();
}

} // namespace

void Image::SetFillMethod(FillMethod method) {
    _fillMethod = method;
    // Changing the method resets the origin, so a custom origin has to be set after the method.
    _fillOrigin = method == FillMethod::Horizontal ? FillOrigin::Left : FillOrigin::Bottom;
}

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.f, 1.f);
}

void Image::BuildGeometry(std::vector<UiVertex>& out, const glm::mat4& toScreen, glm::vec4 color) const {
    const RectTransform* rectTransform = GetRectTransform();
    if (!rectTransform) {
        return;
    }
    RectTransform::Rect rect = rectTransform->GetRect();
    if (rect.size.x <= 0.f || rect.size.y <= 0.f) {
        return;
    }
    if (_preserveAspect && _sprite && _type != ImageType::Sliced) {
        const float spriteAspect = _sprite->Size().x / _sprite->Size().y;
        const float rectAspect = rect.size.x / rect.size.y;
        const glm::vec2 center = rect.Center();
        // A square sprite in a 200 x 100 rectangle has aspect 1 against 2, so the height limits
        // it: the size becomes 100 x 100, centred, with 50 units free on each side.
        rect.size = spriteAspect > rectAspect ? glm::vec2(rect.size.x, rect.size.x / spriteAspect)
                                              : glm::vec2(rect.size.y * spriteAspect, rect.size.y);
        rect.min = center - rect.size * 0.5f;
    }
    Emitter e{out, toScreen, color, rect.min, rect.size};
    const glm::vec2 min = rect.min;
    const glm::vec2 max = rect.Max();

    // Sliced without a sprite or borders is drawn as one quad; this also guarantees a sprite for
    // the sliced branch below.
    if (_type == ImageType::Simple ||
        (_type == ImageType::Sliced && (!_sprite || _sprite->Border() == glm::vec4(0.f)))) {
        e.Quad(min, max, {0.f, 0.f}, {1.f, 1.f});
        return;
    }
    if (_type == ImageType::Sliced) {
        const glm::vec2 texSize = _sprite->Size();
        const glm::vec4 border = _sprite->Border();
        glm::vec4 edge = border / _pixelsPerUnit; // left, bottom, right, top in local units
        // Borders wider than the rectangle shrink together.
        const float sx = edge.x + edge.z > rect.size.x ? rect.size.x / (edge.x + edge.z) : 1.f;
        const float sy = edge.y + edge.w > rect.size.y ? rect.size.y / (edge.y + edge.w) : 1.f;
        // With left and right borders of 30 in a width of 40, sx is 40 / 60, both become 20, and
        // the middle column is empty.
        edge *= glm::vec4(sx, sy, sx, sy);
        const std::array<float, 4> xs{min.x, min.x + edge.x, max.x - edge.z, max.x};
        const std::array<float, 4> ys{min.y, min.y + edge.y, max.y - edge.w, max.y};
        // Texture cuts use the unscaled border in sprite pixels, so a shrunken border still shows
        // its whole part of the sprite.
        const std::array<float, 4> us{0.f, border.x / texSize.x, 1.f - border.z / texSize.x, 1.f};
        const std::array<float, 4> vs{0.f, border.y / texSize.y, 1.f - border.w / texSize.y, 1.f};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                e.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
            }
        }
        return;
    }

    // Filled.
    if (_fillAmount <= 0.f) {
        return;
    }
    if (_fillMethod == FillMethod::Horizontal) {
        // The quad and its texture range are cut by the same fraction, so the picture is uncovered
        // rather than squeezed.
        const float w = rect.size.x * _fillAmount;
        if (_fillOrigin == FillOrigin::Right) {
            e.Quad({max.x - w, min.y}, max, {1.f - _fillAmount, 0.f}, {1.f, 1.f});
        } else {
            e.Quad(min, {min.x + w, max.y}, {0.f, 0.f}, {_fillAmount, 1.f});
        }
        return;
    }
    if (_fillMethod == FillMethod::Vertical) {
        const float h = rect.size.y * _fillAmount;
        if (_fillOrigin == FillOrigin::Top) {
            e.Quad({min.x, max.y - h}, max, {0.f, 1.f - _fillAmount}, {1.f, 1.f});
        } else {
            e.Quad(min, {max.x, min.y + h}, {0.f, 0.f}, {1.f, _fillAmount});
        }
        return;
    }
    if (_fillAmount >= 1.f) {
        e.Quad(min, max, {0.f, 0.f}, {1.f, 1.f});
        return;
    }
    // Radial: a fan from the centre along the outline, through every corner the sweep passes.
    const float twoPi = glm::two_pi<float>();
    const glm::vec2 center = rect.Center();
    const glm::vec2 half = rect.size * 0.5f;
    const float start = OriginAngle(_fillOrigin);
    const float direction = _fillClockwise ? -1.f : 1.f;
    const float sweep = _fillAmount * twoPi;
    std::vector<float> steps{0.f};
    for (const glm::vec2 corner : {glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y),
                                   glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y)}) {
        // The corner's angle is measured from the start in the fill direction and wrapped into one
        // turn. Filling clockwise from the bottom of a square, the bottom-left corner gives 45
        // degrees and the top-left 135; a half fill has steps 0, 45, 135 and 180, hence three
        // triangles.
        float s = std::fmod((std::atan2(corner.y, corner.x) - start) * direction, twoPi);
        if (s < 0.f) {
            s += twoPi;
        }
        // Corners exactly at the start or end are left out, as they would only add triangles
        // without area.
        if (s > 0.f && s < sweep) {
            steps.push_back(s);
        }
    }
    std::sort(steps.begin(), steps.end());
    steps.push_back(sweep);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        e.Vertex(center);
        e.Vertex(OnOutline(center, half, start + direction * steps[i]));
        e.Vertex(OnOutline(center, half, start + direction * steps[i + 1]));
    }
}

void Image::Populate(UiDrawList& list, const glm::mat4& toScreen, float alpha) const {
    engine::Color c = DrawColor();
    c.a *= alpha;
    if (c.a <= 0.f) {
        return;
    }
    std::vector<UiVertex>& vertices = list.BeginTriangles(_sprite);
    BuildGeometry(vertices, toScreen, c.ToVec4());
    list.EndTriangles();
}

} // namespace engine
