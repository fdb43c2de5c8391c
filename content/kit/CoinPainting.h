#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace game::ui {

// Paints full-colour pictures of the game's minted coins, layer over layer with one pixel of
// anti-aliasing: a dark outline, a bright bevelled rim, a darker face and an embossed star lit from the
// upper left. Coordinates are pixels with y up, like the sprites.
class CoinPainting {
public:
    struct Metal {
        std::uint32_t outline;
        std::uint32_t rim;
        std::uint32_t rimLight;
        std::uint32_t face;
        std::uint32_t faceDark;
        std::uint32_t starLight;
        std::uint32_t starShade;
    };
    static Metal Gold();

    CoinPainting(int width, int height);

    // A soft round glow fading out to its radius.
    void Glow(glm::vec2 center, float radius, engine::Color color);
    // Thin rays from a centre, fading outwards.
    void Rays(glm::vec2 center, float radius, int count, engine::Color color);
    // A coin of the given radius; turned about its vertical by squash (1 = face-on) and then tilted
    // by degrees counter-clockwise.
    void Coin(glm::vec2 center, float radius, const Metal& metal, float squash = 1.f, float degrees = 0.f);
    // A four-pointed white twinkle.
    void Sparkle(glm::vec2 center, float size, float alpha = 1.f);

    engine::SpritePtr Finish(std::string name) const;

private:
    // Lays colour over the pixel at the coverage (0 to 1) given.
    void Over(int x, int y, engine::Color color, float coverage);

    int _width;
    int _height;
    std::vector<float> _rgba; // straight alpha
};

} // namespace game::ui
