/*
 * Describes a pointing hand as distance functions and rasterises them into four sprites, which
 * Build stacks as stretched child layers of one object. A shape function gives a negative value
 * inside, zero on the edge and a positive one outside, so shapes are joined with min and grown by
 * subtracting. Each sprite is made on first use and shared by all later hands.
 */
#include "content/tutorial/HandPicture.h"

#include "content/kit/UiKit.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteFactory.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using engine::SpriteFactory;
using engine::SpritePtr;

// The shape coordinates below are laid out on this grid, so changing it alone would not rescale
// the drawing.
constexpr int kPixels = 256;

// Distance to the segment a-b minus the radius. Clamping h to 0..1 picks the nearest end beyond
// the segment, which rounds the caps; a and b must differ or the division is by zero.
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    const float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.f, 1.f);
    const glm::vec2 d = pa - ba * h;
    return std::sqrt(d.x * d.x + d.y * d.y) - radius;
}

// Picture rows run bottom to top, as the drawing below: y grows upward.
glm::vec2 Up(glm::vec2 p) { return p; }

float Glove(glm::vec2 pixel) {
    const glm::vec2 p = Up(pixel);
    // The tip ends at (92, 222 + 21); over 256 pixels that is about (0.36, 0.95), the value of
    // kFingertip, so the two have to change together.
    float d = Capsule(p, {92.f, 128.f}, {92.f, 222.f}, 21.f);                            // index finger
    d = std::min(d, SpriteFactory::RoundedRectDistance(p, {122.f, 100.f}, {56.f, 50.f}, 30.f)); // palm
    d = std::min(d, Capsule(p, {126.f, 128.f}, {130.f, 150.f}, 19.f));                   // curled fingers
    d = std::min(d, Capsule(p, {158.f, 122.f}, {160.f, 142.f}, 18.f));
    d = std::min(d, Capsule(p, {186.f, 112.f}, {186.f, 130.f}, 16.f));
    d = std::min(d, Capsule(p, {76.f, 92.f}, {44.f, 132.f}, 18.f));                      // thumb
    return d;
}

float Cuff(glm::vec2 pixel) {
    return SpriteFactory::RoundedRectDistance(Up(pixel), {124.f, 40.f}, {52.f, 22.f}, 12.f);
}

SpritePtr OutlineSprite() {
    static const SpritePtr sprite = SpriteFactory::FromShape("HandOutline", kPixels, kPixels, [](glm::vec2 p) {
        // Subtracting 8 moves the edge of the joined shape 8 pixels outward, which leaves a rim
        // around glove and cuff.
        return std::min(Glove(p), Cuff(p)) - 8.f;
    });
    return sprite;
}

SpritePtr GloveSprite() {
    static const SpritePtr sprite = SpriteFactory::FromShape("HandGlove", kPixels, kPixels, &Glove);
    return sprite;
}

SpritePtr CuffSprite() {
    static const SpritePtr sprite = SpriteFactory::FromShape("HandCuff", kPixels, kPixels, &Cuff);
    return sprite;
}

// The lines that mark the curled fingers, in the outline's colour.
SpritePtr CreaseSprite() {
    static const SpritePtr sprite = SpriteFactory::FromShape("HandCreases", kPixels, kPixels, [](glm::vec2 pixel) {
        const glm::vec2 p = Up(pixel);
        float d = Capsule(p, {144.f, 108.f}, {144.f, 146.f}, 2.5f);
        d = std::min(d, Capsule(p, {174.f, 100.f}, {174.f, 136.f}, 2.5f));
        return d;
    });
    return sprite;
}

void Layer(engine::GameObject& hand, const char* name, SpritePtr sprite, engine::Color color) {
    engine::GameObject& layer = ui::Stretched(hand, name);
    ui::Picture(layer, std::move(sprite), color).SetRaycastTarget(false);
}

} // namespace

engine::GameObject& HandPicture::Build(engine::GameObject& parent, const char* name, float size) {
    engine::GameObject& hand = parent.AddChild(name);
    engine::RectTransform::Of(hand).Place({0.5f, 0.5f}, {0.5f, 0.5f}, kFingertip, {0.f, 0.f}, {size, size});
    // The outline is a filled shape, not a ring, so it has to lie beneath the glove and cuff.
    Layer(hand, "Outline", OutlineSprite(), engine::Color::Rgb(ui::Palette::kDarkText));
    Layer(hand, "Glove", GloveSprite(), engine::Color::White());
    Layer(hand, "Creases", CreaseSprite(), engine::Color::Rgb(ui::Palette::kDarkText));
    Layer(hand, "Cuff", CuffSprite(), engine::Color::Rgb(ui::Palette::kOrange));
    return hand;
}

} // namespace game
