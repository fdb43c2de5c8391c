/*
 * Composes the coin from three layers on a transparent byte canvas, back to front: the rim disc,
 * the smaller face disc and the "$" in the rim's colour. Lay centres, flips and tints each source
 * picture, and Over blends its pixels. A size out of range or a missing glyph ends in an
 * exception, so no partial picture is returned.
 */
#include "content/kit/CoinPicture.h"

#include "content/kit/UiKit.h"
#include "platform/ui/SpriteFactory.h"
#include "platform/ui/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace game::ui {
namespace {

// Straight-alpha "over" of one source pixel onto the picture.
void Over(std::uint8_t* dst, float r, float g, float b, float a) {
    const float below = dst[3] / 255.f * (1.f - a);
    const float out = a + below;
    // Both pixels are fully transparent here, and going on would divide by zero.
    if (out <= 0.f) {
        return;
    }
    auto mix = [&](float src, std::uint8_t was) {
        return static_cast<std::uint8_t>(
            std::lround(std::clamp((src * a + was / 255.f * below) / out, 0.f, 1.f) * 255.f));
    };
    dst[0] = mix(r, dst[0]);
    dst[1] = mix(g, dst[1]);
    dst[2] = mix(b, dst[2]);
    dst[3] = static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.f, 1.f) * 255.f));
}

// Lays a bottom-row-first picture, tinted by the colour, centred on the canvas.
void Lay(std::vector<std::uint8_t>& canvas, int size, const std::vector<std::uint8_t>& rgba, int width,
         int height, engine::Color tint) {
    // A layer larger than the canvas gets a negative offset, and the checks in the loops crop it.
    const int left = (size - width) / 2;
    const int top = (size - height) / 2;
    for (int row = 0; row < height; ++row) {
        const int y = top + row;
        if (y < 0 || y >= size) {
            continue;
        }
        // The source starts with its bottom row and the canvas with its top one, so row 0 reads
        // source row height - 1.
        const std::uint8_t* src = &rgba[static_cast<std::size_t>(height - 1 - row) * width * 4];
        for (int x = 0; x < width; ++x) {
            if (left + x < 0 || left + x >= size) {
                continue;
            }
            const std::uint8_t* px = src + static_cast<std::size_t>(x) * 4;
            Over(&canvas[(static_cast<std::size_t>(y) * size + left + x) * 4], px[0] / 255.f * tint.r,
                 px[1] / 255.f * tint.g, px[2] / 255.f * tint.b, px[3] / 255.f * tint.a);
        }
    }
}

} // namespace

std::vector<std::uint8_t> CoinPicture::Draw(int size, engine::TextRasterizer& text) {
    if (size < 8 || size > 1024) {
        throw std::runtime_error("coin picture: size " + std::to_string(size) + " is outside 8..1024");
    }
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(size) * size * 4, 0);
    // A margin of 1/32 a side keeps the rim off the icon's edge, as icon themes expect.
    const int diameter = std::max(1, size - 2 * std::max(1, size / 32));
    const int face = static_cast<int>(std::lround(diameter * CoinProportions::kFace));
    const engine::Color rim = engine::Color::Rgb(Palette::kCoinRim);
    for (const auto& [disc, color] :
         {std::pair{diameter, rim}, std::pair{face, engine::Color::Rgb(Palette::kCoinFace)}}) {
        // Same parity as the canvas, so the disc sits on its exact centre.
        const int d = disc - (size - disc) % 2;
        // For example, a disc of 97 on a canvas of 128 leaves an odd 31, so d becomes 96 with 16
        // pixels on each side.
        const engine::SpritePtr circle = engine::SpriteFactory::Circle(d);
        Lay(canvas, size, circle->Pixels(), d, d, color);
    }

    engine::TextRequest mark;
    mark.text = "$";
    mark.richText = false;
    mark.bold = true;
    mark.fontSize = diameter * CoinProportions::kMarkFont;
    // Lay multiplies by its tint, so a white glyph comes out in exactly the rim's colour.
    mark.color = engine::Color::White();
    const std::shared_ptr<const engine::TextImage> glyph = text.Render(mark);
    if (!glyph) {
        throw std::runtime_error("coin picture: no font for the \"$\" mark (install fonts-dejavu-core)");
    }
    Lay(canvas, size, glyph->rgba, glyph->width, glyph->height, rim);
    return canvas;
}

} // namespace game::ui
