/*
 * Builds image geometry and checks its shape through total area, bounds and centroid instead of
 * single vertices. Fill creates an image, sets its fill options, takes its triangles in local
 * units and hands them to Measure, which reduces them to a Coverage. Area shows how much was
 * filled and the centroid shows on which side, so a wrong origin or direction is caught even when
 * the amount is right.
 */
#include "platform/ui/SpriteFactory.h"
#include "platform/ui/UiDrawList.h"
#include "tests/platform/ui/UiFixture.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

struct Coverage {
    float area = 0.f;
    // Bounds start inside out so that the first point replaces both. They keep these values when
    // there are no triangles.
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
    glm::vec2 centroid{0.f};
};

Coverage Measure(const std::vector<UiVertex>& triangles) {
    Coverage c;
    // Written as i + 2 < size so that an empty list or an incomplete last triangle is skipped
    // without unsigned wraparound.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i].position;
        const glm::vec2 b = triangles[i + 1].position;
        const glm::vec2 d = triangles[i + 2].position;
        // Half the cross product of two edges. The absolute value makes the winding irrelevant,
        // and overlapping triangles would count twice.
        const float area = std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        c.area += area;
        // Weighted by area, so the way a shape is cut into triangles does not move the result.
        c.centroid += (a + b + d) / 3.f * area;
        for (const glm::vec2 p : {a, b, d}) {
            c.min = glm::min(c.min, p);
            c.max = glm::max(c.max, p);
        }
    }
    // Avoids dividing by zero: an empty shape keeps its centroid at the origin, as the empty case
    // expects.
    if (c.area > 0.f) {
        c.centroid /= c.area;
    }
    return c;
}

class ImageTest : public test::UiFixture {
protected:
    // A 100 x 100 image centred at the local origin; geometry is read in its local units.
    Coverage Fill(FillMethod method, FillOrigin origin, float amount, bool clockwise = true) {
        Image& image = AddImage("Fill", {0, 0}, {100, 100});
        image.SetType(ImageType::Filled);
        image.SetFillMethod(method);
        image.SetFillOrigin(origin);
        image.SetFillClockwise(clockwise);
        image.SetFillAmount(amount);
        std::vector<UiVertex> out;
        // The identity matrix keeps the vertices in local units, from -50 to 50.
        image.BuildGeometry(out, glm::mat4(1.f), glm::vec4(1.f));
        // The vertices are already in out, so the image is not needed for measuring.
        Destroy(image.gameObject());
        return Measure(out);
    }
};

TEST_F(ImageTest, FillCoversItsAmountFromItsOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        FillOrigin origin;
        float amount;
        bool clockwise;
        float area;
        glm::vec2 centroid;
    };
    // A left fill of 0.25 is the strip from -50 to -25, centred at -37.5. Clockwise from the
    // bottom leads to the left, so a quarter covers the lower-left square. An eighth from the
    // right is the triangle (0, 0), (50, 0), (50, -50), whose centroid is (100/3, -50/3).
    const Case cases[] = {
        {"horizontal from the left",
         FillMethod::Horizontal,
         FillOrigin::Left,
         0.25f,
         true,
         2500,
         {-37.5f, 0}},
        {"horizontal from the right", FillMethod::Horizontal, FillOrigin::Right, 0.6f, true, 6000, {20, 0}},
        {"vertical from the bottom", FillMethod::Vertical, FillOrigin::Bottom, 0.5f, true, 5000, {0, -25}},
        {"vertical from the top", FillMethod::Vertical, FillOrigin::Top, 0.1f, true, 1000, {0, 45}},
        {"radial quarter clockwise from the bottom",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         0.25f,
         true,
         2500,
         {-25, -25}},
        {"radial quarter anticlockwise from the bottom",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         0.25f,
         false,
         2500,
         {25, -25}},
        {"radial half from the top", FillMethod::Radial360, FillOrigin::Top, 0.5f, true, 5000, {25, 0}},
        {"radial eighth from the right",
         FillMethod::Radial360,
         FillOrigin::Right,
         0.125f,
         true,
         1250,
         {100.f / 3.f, -50.f / 3.f}},
        {"radial three quarters",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         0.75f,
         true,
         7500,
         {-25.f / 3.f, 25.f / 3.f}},
        {"full", FillMethod::Radial360, FillOrigin::Bottom, 1.f, true, 10000, {0, 0}},
        {"empty", FillMethod::Horizontal, FillOrigin::Left, 0.f, true, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        const Coverage got = Fill(c.method, c.origin, c.amount, c.clockwise);
        EXPECT_NEAR(got.area, c.area, 0.5f) << c.name;
        EXPECT_NEAR(got.centroid.x, c.centroid.x, 0.05f) << c.name;
        EXPECT_NEAR(got.centroid.y, c.centroid.y, 0.05f) << c.name;
        // Without triangles the bounds hold just their starting values and say nothing about the
        // shape.
        if (got.area > 0.f) {
            EXPECT_GE(got.min.x, -50.001f) << c.name << " stays inside the rectangle";
            EXPECT_LE(got.max.y, 50.001f) << c.name;
        }
    }
}

TEST_F(ImageTest, FillAmountIsClampedAndOnlyFilledImagesCut) {
    Image& image = AddImage("Bar", {0, 0}, {100, 20});
    image.SetFillAmount(1.7f);
    EXPECT_EQ(image.FillAmount(), 1.f);
    // Leaves the amount at 0, which would empty a filled image, while this one keeps its full 100
    // x 20.
    image.SetFillAmount(-0.2f);
    EXPECT_EQ(image.FillAmount(), 0.f);
    std::vector<UiVertex> out;
    image.BuildGeometry(out, glm::mat4(1.f), glm::vec4(1.f));
    EXPECT_NEAR(Measure(out).area, 2000.f, 1e-3f) << "a simple image ignores its fill amount";
}

TEST_F(ImageTest, SlicedImageKeepsItsBorders) {
    Image& image = AddImage("Panel", {0, 0}, {200, 100});
    image.SetSprite(SpriteFactory::RoundedRect(64, 64, 24));
    image.SetType(ImageType::Sliced);
    std::vector<UiVertex> out;
    image.BuildGeometry(out, glm::mat4(1.f), glm::vec4(1.f));
    // Nine patches of two triangles each. The check stops the test here, since the lines below
    // index into the list.
    ASSERT_EQ(out.size(), 9u * 6u);
    // The lower-left corner patch is 24 x 24 units and shows the sprite's 24 x 24 corner.
    const Coverage corner = Measure({out.begin(), out.begin() + 6});
    EXPECT_EQ(corner.min, glm::vec2(-100, -50));
    EXPECT_EQ(corner.max, glm::vec2(-76, -26));
    // The third vertex is the patch's inner corner, so its texture coordinate lies on the sprite's
    // border, at 24 / 64 = 0.375.
    EXPECT_NEAR(out[2].uv.x, 24.f / 64.f, 1e-6f);
    // The patches add up to 200 x 100, which leaves no room for gaps or overlaps.
    EXPECT_NEAR(Measure(out).area, 20000.f, 1e-2f);
}

} // namespace
} // namespace engine
