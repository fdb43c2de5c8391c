/*
 * Renders short labels and checks the images that come back: equal requests share one cached
 * image, images left unasked are dropped after some frames, and markup, wrapping, bold and outline
 * change size or pixels. Sizes are mostly compared with those of another rendered label, so the
 * checks hold without knowing exact font metrics. Each test is skipped when the rasterizer has no
 * font or library to work with.
 */
#include "platform/ui/TextRasterizer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class TextRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!rasterizer.Available()) {
            GTEST_SKIP() << "DejaVu Sans or SDL2_ttf missing";
        }
    }
    static TextRequest Request(std::string text) {
        TextRequest r;
        r.text = std::move(text);
        r.fontSize = 32.f;
        return r;
    }
    // Pixels with some coverage.
    static int Inked(const TextImage& image) {
        int n = 0;
        // Four bytes per pixel with alpha last: starting at 3 and stepping by 4 visits just the
        // alpha bytes.
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
            n += image.rgba[i] > 128 ? 1 : 0;
        }
        return n;
    }
    TextRasterizer rasterizer;
};

TEST_F(TextRasterizerTest, UnchangedLabelsComeFromTheCache) {
    const auto first = rasterizer.Render(Request("$1250"));
    ASSERT_NE(first, nullptr);
    // Pointers are compared, not pixels, so an equal picture drawn a second time would fail.
    EXPECT_EQ(rasterizer.Render(Request("$1250")), first);
    const auto changed = rasterizer.Render(Request("$1251"));
    EXPECT_NE(changed, first);
    TextRequest recoloured = Request("$1250");
    recoloured.color = Color::Rgb(0xFFD60A);
    EXPECT_NE(rasterizer.Render(recoloured), first);
    // The three are "$1250", "$1251" and the recoloured "$1250": colour is part of what tells
    // requests apart.
    EXPECT_EQ(rasterizer.CachedImages(), 3u);

    // Images not asked for are let go after a while; those in use stay.
    for (int i = 0; i <= TextRasterizer::kKeepFrames; ++i) {
        // Runs kKeepFrames + 1 frames; the other two images go unasked throughout and are dropped.
        EXPECT_EQ(rasterizer.Render(Request("$1250")), first);
        rasterizer.EndFrame();
    }
    EXPECT_EQ(rasterizer.CachedImages(), 1u);
    EXPECT_EQ(rasterizer.Render(Request("")), nullptr);
}

TEST_F(TextRasterizerTest, LayoutFollowsMarkupWrappingAndOutline) {
    const auto line = rasterizer.Render(Request("Level 12"));
    const auto twoLines = rasterizer.Render(Request("Level<br>12"));
    ASSERT_TRUE(line && twoLines);
    EXPECT_GT(twoLines->height, line->height * 3 / 2);
    EXPECT_LT(twoLines->width, line->width);

    TextRequest bold = Request("Level 12");
    bold.bold = true;
    EXPECT_GT(rasterizer.Render(bold)->width, line->width);
    EXPECT_GT(Inked(*rasterizer.Render(bold)), Inked(*line));

    TextRequest wrapped = Request("Tap to speed up the machine");
    wrapped.wrapWidth = 200.f;
    const auto w = rasterizer.Render(wrapped);
    EXPECT_LE(w->width, 200);
    EXPECT_GT(w->height, 2 * line->height);

    TextRequest outlined = Request("Level 12");
    outlined.outlineWidth = 3.f;
    const auto o = rasterizer.Render(outlined);
    // The outline adds its width on both sides: 2 * 3 = 6.
    EXPECT_EQ(o->width, line->width + 6);
    EXPECT_EQ(o->height, line->height + 6);

    // Colour tags colour their glyphs; the rest takes the label's colour.
    TextRequest tagged = Request("<color=#FF0000>R</color>W");
    const auto t = rasterizer.Render(tagged);
    bool red = false;
    bool white = false;
    for (std::size_t i = 0; i < t->rgba.size(); i += 4) {
        if (t->rgba[i + 3] == 255) {
            // Red and white both have a full red byte, so the green byte tells them apart.
            red = red || (t->rgba[i] == 255 && t->rgba[i + 1] == 0);
            white = white || (t->rgba[i] == 255 && t->rgba[i + 1] == 255);
        }
    }
    EXPECT_TRUE(red && white);
}

} // namespace
} // namespace engine
