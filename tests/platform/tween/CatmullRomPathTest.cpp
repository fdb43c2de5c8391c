/*
 * Checks a smooth curve through a list of points in two ways: by span and local parameter, and by
 * fraction of the whole length. The second way must give steady speed, and paths without length
 * must still return a usable point.
 */
#include "platform/tween/CatmullRomPath.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

const std::vector<glm::vec3> kPoints = {{0.f, 0.f, 0.f}, {1.f, 2.f, 0.f}, {3.f, 2.5f, 1.f}, {4.f, 0.f, -2.f}};

TEST(TweenCatmullRomPath, PassesExactlyThroughEveryPoint) {
    const CatmullRomPath path(kPoints, 10);
    ASSERT_EQ(path.SpanCount(), 3u);
    // Four points make three spans, so i + 1 reaches at most the last point. Span starts must
    // match exactly, while span ends may carry rounding error.
    for (std::size_t i = 0; i < path.SpanCount(); ++i) {
        EXPECT_EQ(path.SpanPoint(i, 0.f), kPoints[i]);
        const glm::vec3 end = path.SpanPoint(i, 1.f);
        EXPECT_NEAR(glm::distance(end, kPoints[i + 1]), 0.f, 1e-5f);
    }
    EXPECT_EQ(path.PointAt(0.f), kPoints.front());
    EXPECT_EQ(path.PointAt(1.f), kPoints.back());
}

TEST(TweenCatmullRomPath, EqualFractionsCoverEqualLengths) {
    const CatmullRomPath path(kPoints, 20);
    std::vector<float> steps;
    glm::vec3 previous = path.PointAt(0.f);
    for (int i = 1; i <= 200; ++i) {
        const glm::vec3 point = path.PointAt(static_cast<float>(i) / 200.f);
        steps.push_back(glm::distance(point, previous));
        previous = point;
    }
    // Spans here differ in length by half; walking by parameter would show that much.
    const auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
    // Each of the 200 steps may differ from the mean length by at most 5 percent.
    EXPECT_GT(*shortest, 0.95f * path.Length() / 200.f);
    EXPECT_LT(*longest, 1.05f * path.Length() / 200.f);
}

TEST(TweenCatmullRomPath, DegeneratePathsStayPut) {
    EXPECT_EQ(CatmullRomPath({}, 10).PointAt(0.5f), glm::vec3(0.f));
    const glm::vec3 p(1.f, 2.f, 3.f);
    EXPECT_EQ(CatmullRomPath({p}, 10).PointAt(0.5f), p);
    // Equal points give a path of zero length, where dividing by the length would yield NaN.
    EXPECT_EQ(CatmullRomPath({p, p, p}, 10).PointAt(0.5f), p);
}

} // namespace
} // namespace engine
