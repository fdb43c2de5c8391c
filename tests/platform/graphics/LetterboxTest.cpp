/*
 * Checks Letterbox, which fits a rectangle of a given aspect (width divided by height) into a
 * surface, centres it and converts surface points to points relative to that rectangle.
 */
#include "platform/graphics/Letterbox.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Letterbox, TheLargestCentredRectangleOfTheAspect) {
    constexpr float kPortrait = 540.f / 960.f;
    struct Case {
        const char* what;
        glm::ivec2 surface;
        float aspect;
        Letterbox expected;
    };
    // For 1920 by 1080 the width is 1080 * 0.5625 = 607.5, rounded to 608, and the left bar is
    // (1920 - 608) / 2 = 656. An odd remainder rounds the origin down: 1280 - 559 = 721 gives 360.
    const Case cases[] = {
        {"the aspect itself is filled", {540, 960}, kPortrait, {{0, 0}, {540, 960}}},
        {"a high-density one as well", {1080, 1920}, kPortrait, {{0, 0}, {1080, 1920}}},
        {"landscape: bars left and right", {1920, 1080}, kPortrait, {{656, 0}, {608, 1080}}},
        {"a maximised window", {1280, 993}, kPortrait, {{360, 0}, {559, 993}}},
        {"taller: bars above and below", {540, 1200}, kPortrait, {{0, 120}, {540, 960}}},
        {"one pixel too wide stays whole", {541, 960}, kPortrait, {{0, 0}, {540, 960}}},
        {"no aspect fills", {1920, 1080}, 0.f, {{0, 0}, {1920, 1080}}},
        {"an empty surface", {0, 0}, kPortrait, {{0, 0}, {0, 0}}},
        {"a sliver keeps a pixel", {1000, 1}, kPortrait, {{499, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::Fit(c.surface, c.aspect);
        EXPECT_EQ(box.origin, c.expected.origin) << c.what;
        EXPECT_EQ(box.size, c.expected.size) << c.what;
    }
}

TEST(Letterbox, MapsSurfacePointsIntoTheScreen) {
    const Letterbox box = Letterbox::Fit({1920, 1080}, 540.f / 960.f);
    // The origin is subtracted: 960 - 656 = 304, half of the width 608.
    EXPECT_EQ(box.ToScreen({960, 540}), glm::vec2(304, 540)) << "the centre stays the centre";
    EXPECT_TRUE(box.Contains(box.ToScreen({656, 0})));
    // 1264 is 656 + 608, so the far edge itself still counts as inside.
    EXPECT_TRUE(box.Contains(box.ToScreen({1264, 1080})));
    EXPECT_FALSE(box.Contains(box.ToScreen({655, 500}))) << "left bar";
    EXPECT_FALSE(box.Contains(box.ToScreen({1265, 500}))) << "right bar";
}

} // namespace
} // namespace engine
