/*
 * Draws the shared sprites from polygon points, from distance functions that are negative inside
 * the shape, or from a sequence of CoinPainting calls. Each getter keeps its sprite in a
 * function-local static, so the first call draws it and later calls return the same one. Callers
 * therefore share one picture and set colour and size on their own images.
 */
#include "content/kit/UiSprites.h"

#include "content/kit/CoinPainting.h"
#include "content/kit/UiKit.h"
#include "platform/ui/SpriteFactory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace game::ui {
namespace {

using engine::SpriteFactory;
using engine::SpritePtr;

// Walks 2 * rays corners around the centre, switching between the outer and inner radius and
// starting at +y. With five rays the step is 36 degrees: an outer point at 90, an inner one at
// 126, the next outer one at 162.
std::vector<glm::vec2> StarPoints(glm::vec2 center, float outer, float inner, int rays = 5) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 2 * rays; ++i) {
        const float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rays);
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(center + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return points;
}

// Joins a disc of radius 46 with eight teeth by taking the smaller distance, then cuts a hole of
// radius 20 by taking the larger one with 20 - r.
float GearDistance(glm::vec2 p) {
    constexpr int kTeeth = 8;
    const glm::vec2 d = p - glm::vec2(64.f);
    const float r = glm::length(d);
    const float sector = glm::two_pi<float>() / kTeeth;
    const float a = std::atan2(d.y, d.x);
    // The remainder folds any angle into half a sector either side of zero, so one tooth formula
    // serves all eight: with 45-degree sectors, 50 degrees becomes 5.
    const float offset = std::remainder(a, sector); // angle from the nearest tooth's centre line
    // Angle times radius is an arc length, so a tooth stays about 20 pixels wide instead of
    // fanning out. At r = 55 on a centre line this gives max(-5, -10) = -5, inside; midway between
    // teeth it is about 11.6, so the body's 9 wins and the point is outside.
    const float tooth = std::max(r - 60.f, std::abs(offset) * r - 10.f);
    const float body = r - 46.f;
    return std::max(std::min(body, tooth), 20.f - r);
}

float SwitchDistance(glm::vec2 p) {
    // Half extents of 59 and 31 leave one pixel free on each side of the 120 x 64 picture, and a
    // radius equal to the half height makes the ends full semicircles.
    return SpriteFactory::RoundedRectDistance(p, {60.f, 32.f}, {59.f, 31.f}, 31.f);
}

float LogoDistance(glm::vec2 p) {
    struct Coin {
        glm::vec2 center;
        float radius;
    };
    static constexpr std::array<Coin, 3> coins = {Coin{{110.f, 250.f}, 78.f}, Coin{{205.f, 170.f}, 64.f},
                                                  Coin{{272.f, 92.f}, 50.f}};
    // Starts beyond any distance the picture can hold, so the first coin replaces it.
    float d = 1e9f;
    for (const Coin& coin : coins) {
        const float r = glm::length(p - coin.center);
        // A filled coin with an engraved ring inside its rim.
        const float groove = std::abs(r - coin.radius * 0.74f) - coin.radius * 0.06f;
        // Negating the groove cuts its band out of the disc, and the outer min joins the coins.
        // For the radius 50 coin the band runs from 34 to 40 pixels.
        d = std::min(d, std::max(r - coin.radius, -groove));
    }
    return d;
}

} // namespace

SpritePtr UiSprites::RoundedPanel() {
    static const SpritePtr sprite = SpriteFactory::RoundedRect(64, 64, 24);
    return sprite;
}

SpritePtr UiSprites::Circle() {
    static const SpritePtr sprite = SpriteFactory::Circle(128);
    return sprite;
}

SpritePtr UiSprites::Ring() {
    static const SpritePtr sprite = SpriteFactory::Ring(128, 12);
    return sprite;
}

SpritePtr UiSprites::Star() {
    // A five-pointed star reaches further up than down from its centre. Centred at 62, its points
    // span y from about 12 to 124.
    static const SpritePtr sprite =
        SpriteFactory::Polygon("Star", 128, 128, StarPoints({64.f, 62.f}, 62.f, 26.f));
    return sprite;
}

SpritePtr UiSprites::Burst() {
    static const SpritePtr sprite =
        SpriteFactory::Polygon("Burst", 128, 128, StarPoints({64.f, 64.f}, 63.f, 34.f, 12));
    return sprite;
}

SpritePtr UiSprites::Gear() {
    static const SpritePtr sprite = SpriteFactory::FromShape("Gear", 128, 128, &GearDistance);
    return sprite;
}

SpritePtr UiSprites::PlayTriangle() {
    static const SpritePtr sprite =
        SpriteFactory::Polygon("Play", 64, 64, {{10.f, 4.f}, {60.f, 32.f}, {10.f, 60.f}});
    return sprite;
}

SpritePtr UiSprites::Ribbon() {
    // Both ends are notched 36 pixels deep at half height, so text is clear of the notches between
    // x 36 and 414.
    static const SpritePtr sprite = SpriteFactory::Polygon(
        "Ribbon", 450, 90,
        {{0.f, 0.f}, {36.f, 45.f}, {0.f, 90.f}, {450.f, 90.f}, {414.f, 45.f}, {450.f, 0.f}});
    return sprite;
}

SpritePtr UiSprites::Logo() {
    static const SpritePtr sprite = SpriteFactory::FromShape("Logo", 360, 360, &LogoDistance);
    return sprite;
}

SpritePtr UiSprites::GoldCoin() {
    static const SpritePtr sprite = [] {
        CoinPainting painting(256, 256);
        painting.Coin({128.f, 128.f}, 124.f, CoinPainting::Gold());
        return painting.Finish("Gold Coin");
    }();
    return sprite;
}

// Painted once at start: the shine is soft, so a small picture stretched serves; the coins keep the
// detail of a large phone.
SpritePtr UiSprites::LaunchCoins() {
    static const SpritePtr sprite = [] {
        // Positions are written on a 720 grid and scaled to the picture: 360 becomes 300 here.
        // Changing the picture's size means changing this factor with it.
        constexpr float k = 600.f / 720.f;
        CoinPainting painting(600, 600);
        painting.Coin(glm::vec2(575.f, 565.f) * k, 80.f * k, CoinPainting::Gold(), 0.45f, -25.f);
        painting.Coin(glm::vec2(360.f, 370.f) * k, 230.f * k, CoinPainting::Gold());
        painting.Coin(glm::vec2(140.f, 150.f) * k, 95.f * k, CoinPainting::Gold(), 0.6f, 20.f);
        return painting.Finish("Launch Coins");
    }();
    return sprite;
}

SpritePtr UiSprites::LaunchShine() {
    static const SpritePtr sprite = [] {
        // Uses the same 720 grid as LaunchCoins, at half scale. The glow and rays share the big
        // coin's centre (360, 370), so the two pictures line up when shown in squares of equal
        // size and place.
        constexpr float k = 360.f / 720.f;
        CoinPainting painting(360, 360);
        painting.Glow(glm::vec2(360.f, 370.f) * k, 350.f * k, engine::Color::White().WithAlpha(0.4f));
        painting.Rays(glm::vec2(360.f, 370.f) * k, 355.f * k, 12, engine::Color::White().WithAlpha(0.3f));
        painting.Sparkle(glm::vec2(190.f, 575.f) * k, 38.f * k);
        painting.Sparkle(glm::vec2(622.f, 250.f) * k, 28.f * k, 0.9f);
        painting.Sparkle(glm::vec2(470.f, 95.f) * k, 20.f * k, 0.8f);
        return painting.Finish("Launch Shine");
    }();
    return sprite;
}

SpritePtr UiSprites::SwitchOn() {
    // Both switch pictures use one distance function, so swapping them changes the colour and
    // leaves the outline where it was.
    static const SpritePtr sprite =
        SpriteFactory::FromShape("SwitchOn", 120, 64, &SwitchDistance, engine::Color::Rgb(Palette::kGreen));
    return sprite;
}

SpritePtr UiSprites::SwitchOff() {
    static const SpritePtr sprite =
        SpriteFactory::FromShape("SwitchOff", 120, 64, &SwitchDistance, engine::Color::Rgb(Palette::kGrey));
    return sprite;
}

} // namespace game::ui
