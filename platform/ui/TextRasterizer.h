#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What a label looks like at a given pixel size.
struct TextRequest {
    std::string text;
    bool richText = true;
    float fontSize = 36.f; // pixels
    bool bold = false;
    Color color = Color::White();
    HorizontalAlignment alignment = HorizontalAlignment::Center;
    float wrapWidth = 0.f; // pixels; 0: no wrapping
    float lineSpacing = 1.f;
    float outlineWidth = 0.f; // pixels
    Color outlineColor = Color::Black();

    std::string Key() const;
};

// A rasterised label: straight-alpha RGBA, bottom row first, tight around the glyphs plus the outline.
struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Lays out and rasterises labels with SDL2_ttf (DejaVu Sans), keeping each image while it is asked for,
// so unchanged labels are not rendered again. Needs no window or GL.
class TextRasterizer {
public:
    // Frames an image stays cached without being asked for.
    static constexpr int kKeepFrames = 120;

    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // False when the fonts or SDL2_ttf are missing (labels are then not drawn).
    bool Available() const;
    // Null for empty text or when unavailable.
    std::shared_ptr<const TextImage> Render(const TextRequest& request);
    // Ends a frame: forgets images not asked for in the last kKeepFrames frames.
    void EndFrame();
    std::size_t CachedImages() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
