/*
 * Checks easing curves at their ends, at the middle and outside the range 0 to 1, then samples the
 * flashing curve densely to bound it.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TweenEase, EndpointsAreExactAndMidpointsFollowTheCurve) {
    struct Case {
        Ease ease;
        float half;
    };
    // InQuad gives 0.5 * 0.5 = 0.25 and OutQuad mirrors it to 0.75; the two bounce values also add
    // up to 1.
    const Case cases[] = {
        {Ease::Linear, 0.5f},         {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},       {Ease::InBounce, 0.234375f},
        {Ease::OutBounce, 0.765625f}, {Ease::Flash, 0.6464466f}, // 1 - 0.5 * |cos(1.25 pi)|
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(ApplyEase(c.ease, 0.f), 0.f);
        EXPECT_EQ(ApplyEase(c.ease, 1.f), 1.f);
        EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.half, 1e-6f);
        // Input outside 0 to 1 is clamped, so overshooting time cannot overshoot the value.
        EXPECT_EQ(ApplyEase(c.ease, -0.5f), 0.f);
        EXPECT_EQ(ApplyEase(c.ease, 1.5f), 1.f);
    }
}

TEST(TweenEase, FlashHitsTheTargetEarlyFlickersAndSettlesWithoutOvershoot) {
    // These points fit 1 - (1 - t) * |cos(2.5 pi t)|: the cosine is 0 at 0.2 and 0.6, giving 1,
    // and has size 1 at 0.4 and 0.8, giving t itself.
    EXPECT_NEAR(ApplyEase(Ease::Flash, 0.2f), 1.f, 1e-6f);
    EXPECT_NEAR(ApplyEase(Ease::Flash, 0.4f), 0.4f, 1e-6f);
    EXPECT_NEAR(ApplyEase(Ease::Flash, 0.6f), 1.f, 1e-6f);
    EXPECT_NEAR(ApplyEase(Ease::Flash, 0.8f), 0.8f, 1e-6f);
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.f;
        const float v = ApplyEase(Ease::Flash, t);
        EXPECT_LE(v, 1.f) << t;
        EXPECT_GE(v, t - 1e-6f) << t;
    }
}

} // namespace
} // namespace engine
