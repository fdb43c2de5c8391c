/*
 * Covers the frame rate display and the frame rate cap: how a rate is rounded to text, when the
 * meter first writes to its label, and that it measures real frame time. The meter tests set a
 * fixed frame length and step the scene until the label changes.
 */
#include "diagnostics/FpsManager.h"
#include "diagnostics/FpsMeter.h"
#include "platform/core/Application.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using Diagnostics::FpsMeter;

TEST(FpsMeterFormat, RoundsToTheNearestWholeNumberTiesToEven) {
    struct Case {
        float rate;
        const char* text;
    };
    const Case cases[] = {{40.5f, "40"}, {41.5f, "42"}, {40.49f, "40"}, {40.51f, "41"},
                          {59.9f, "60"}, {0.5f, "0"},   {1.5f, "2"},    {39.f, "39"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FpsMeter::FormatRate(c.rate), c.text) << c.rate;
    }
}

class FpsMeterTest : public engine::test::SceneFixture {};

// Frames last 0.025 s. The label is still untouched after 0.025 s and 0.075 s, and is written by
// 0.15 s, once the tenth of a second has passed.
TEST_F(FpsMeterTest, FirstWritesATenthOfASecondAfterStartFromRealFrameTime) {
    engine::GameObject& object = scene().CreateObject("FpsMeter");
    auto& text = object.AddComponent<engine::Text>();
    text.SetText("--");
    object.AddComponent<FpsMeter>().fpsMeterText = text;
    SetFrameDelta(1.f / 40.f);
    Step(1);
    EXPECT_EQ(text.GetText(), "--");
    StepSeconds(0.05f);
    EXPECT_EQ(text.GetText(), "--");
    StepSeconds(0.075f);
    EXPECT_EQ(text.GetText(), "40");
}

// A frame takes 1/50 s of real time but only 0.01 s of scaled time, so a meter reading scaled time
// would not arrive at 50.
TEST_F(FpsMeterTest, AHalvedTimeScaleDoesNotHalveTheRate) {
    engine::GameObject& object = scene().CreateObject("FpsMeter");
    auto& text = object.AddComponent<engine::Text>();
    object.AddComponent<FpsMeter>().fpsMeterText = text;
    engine::Time::SetTimeScale(0.5f);
    SetFrameDelta(1.f / 50.f);
    StepSeconds(0.5f);
    EXPECT_EQ(text.GetText(), "50");
}

TEST_F(FpsMeterTest, TheManagerCapsTheGameAtFortyFramesASecond) {
    // Starting from 60 shows that the 40 comes from the manager. No frame is stepped, so it must
    // apply the cap as soon as it is added.
    engine::Application::SetTargetFrameRate(60);
    scene().CreateObject("FpsManager").AddComponent<Diagnostics::FpsManager>();
    EXPECT_EQ(engine::Application::TargetFrameRate(), 40);
}

} // namespace
