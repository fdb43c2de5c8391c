#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class TextRasterizer;
}

namespace game::ui {

// The money counter's coin drawn on the CPU into a square picture (the application icon), from the
// same palette, proportions and font as the one on screen.
class CoinPicture {
public:
    // Straight-alpha RGBA, top row first, size x size pixels with the coin centred and a small margin.
    // Throws std::runtime_error when the size is out of 8..1024 or the font for the "$" is missing.
    static std::vector<std::uint8_t> Draw(int size, engine::TextRasterizer& text);
};

} // namespace game::ui
