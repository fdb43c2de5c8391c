/*
 * Checks the scale factor of the canvas and the rectangles that anchors produce from it. Layout is
 * given in canvas units and corners come back in screen pixels, so expected numbers are units
 * times the scale factor. Tests change the screen size or the match value and read the result
 * straight away, without stepping a frame. Expected corners are worked out by hand from anchor,
 * pivot, position and size.
 */
#include "tests/platform/ui/UiFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

class CanvasLayoutTest : public test::UiFixture {};

TEST_F(CanvasLayoutTest, ScalerBlendsWidthAndHeightMatchInLogSpace) {
    struct Case {
        glm::vec2 screen;
        float match;
        float factor;
    };
    // Width and height are compared with 1080 x 1920: 540 / 1080 = 0.5, and 2400 / 1920 = 1.25.
    // Match 0 takes the width ratio and 1 the height ratio. In between, the logarithms are
    // blended, which gives about 0.80 for the landscape case, where a plain blend of the ratios
    // would give about 0.94.
    const Case cases[] = {
        {{540, 960}, 0.f, 0.5f},
        {{1080, 1920}, 0.f, 1.f},
        {{1080, 2400}, 0.f, 1.f},   // a taller phone keeps the width
        {{1080, 2400}, 1.f, 1.25f}, // ... or the height
        {{1920, 1080}, 0.f, 1920.f / 1080.f},
        // Landscape with the settings panel's 0.69: 2^(log2(1.778) * 0.31 + log2(0.5625) * 0.69).
        {{1920, 1080},
         0.69f,
         std::exp2(std::log2(1920.f / 1080.f) * 0.31f + std::log2(1080.f / 1920.f) * 0.69f)},
        {{1080, 1920}, 0.69f, 1.f},
    };
    for (const Case& c : cases) {
        Application::SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
        // The canvas always covers the screen.
        EXPECT_NEAR(canvas->rectTransform().Size().x * c.factor, c.screen.x, 1e-2f);
        EXPECT_NEAR(canvas->rectTransform().Size().y * c.factor, c.screen.y, 1e-2f);
    }
    // The last case leaves the screen at 1080 x 1920, where both ratios are 1 and the match has no
    // influence.
    EXPECT_NEAR(canvas->ScaleFactor(), 1.f, 1e-6f);
    // Pins the formula used in the table to a plain number, so the expected value does not rest on
    // the formula alone.
    EXPECT_NEAR(std::exp2(std::log2(1920.f / 1080.f) * 0.31f + std::log2(1080.f / 1920.f) * 0.69f), 0.8040f,
                1e-3f);
}

TEST_F(CanvasLayoutTest, AnchorsPlaceAndStretchChildrenInScreenPixels) {
    GameObject& root = canvas->gameObject();
    struct Case {
        const char* name;
        // Size is added to the span between the anchors: with both anchors on one point it is the
        // size itself, and a negative number insets a stretched rectangle.
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        glm::vec2 screenMin, screenMax; // expected corners on the 540 x 960 screen
    };
    // The factor is 0.5, so the canvas is 1080 x 1920 units. The bottom strip is 1080 - 100 = 980
    // wide around x 540, from 50 to 1030 units, which is 25 to 515 px.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455}, {320, 505}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -40}, {300, 90}, {380, 895}, {530, 940}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-100, 220}, {25, 15}, {515, 125}},
        {"full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {540, 960}},
    };
    for (const Case& c : cases) {
        GameObject& go = root.AddChild(c.name);
        auto& rect = RectTransform::Of(go);
        rect.Place(c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        // Corner 0 is the lower left and corner 2 the upper right.
        const auto corners = rect.GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.screenMin.x, 1e-3f) << c.name;
        EXPECT_NEAR(corners[0].y, c.screenMin.y, 1e-3f) << c.name;
        EXPECT_NEAR(corners[2].x, c.screenMax.x, 1e-3f) << c.name;
        EXPECT_NEAR(corners[2].y, c.screenMax.y, 1e-3f) << c.name;
        EXPECT_EQ(rect.AnchoredPosition(), c.position) << c.name;
    }
}

TEST_F(CanvasLayoutTest, ChildrenKeepTheirAnchoredPositionWhenTheScreenChanges) {
    GameObject& corner = canvas->gameObject().AddChild("corner");
    auto& rect = RectTransform::Of(corner);
    rect.Place({1, 1}, {1, 1}, {1, 1}, {-20, -40}, {300, 90});
    GameObject& inner = corner.AddChild("inner");
    auto& innerRect = RectTransform::Of(inner);
    innerRect.Place({0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 20});

    // The factor becomes 1 at this size, so units and pixels are equal below.
    Application::SetScreenSize(1080, 2400); // taller: the top edge moves up, the width stays
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-20, -40));
    const auto corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[2].x, 1080 - 20, 1e-3f);
    EXPECT_NEAR(corners[2].y, 2400 - 40, 1e-3f);
    const auto innerCorners = innerRect.GetWorldCorners();
    // The parent's left edge is 20 + 300 in from the right and its bottom edge 40 + 90 down from
    // the top. The inner strip sits 10 above that bottom edge.
    EXPECT_NEAR(innerCorners[0].x, 1080 - 320, 1e-3f);
    EXPECT_NEAR(innerCorners[0].y, 2400 - 130 + 10, 1e-3f);
    EXPECT_NEAR(innerRect.Size().x, 300, 1e-3f);
}

TEST_F(CanvasLayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    GameObject& go = canvas->gameObject().AddChild("icon");
    auto& rect = RectTransform::Of(go);
    rect.Place({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {80, 80});
    // World units on a canvas are screen pixels: a tween moving the icon 50 px right and 25 px down.
    go.transform().SetPosition(go.transform().Position() + glm::vec3(50, -25, 0));
    // 50 px at a factor of 0.5 are 100 units, and 25 px down take y from -100 to -150.
    EXPECT_NEAR(rect.AnchoredPosition().x, 100.f, 1e-3f);
    EXPECT_NEAR(rect.AnchoredPosition().y, -150.f, 1e-3f);
    EXPECT_TRUE(rect.ContainsScreenPoint({270 + 50, 960 - 50 - 25}));
}

} // namespace
} // namespace engine
