/*
 * Runs a two-state animator on one object and watches its local x. The bool MoveStart selects
 * between Idle, which has no clip, and Swipe, which moves the object around its resting x of 100.
 * Setting the parameter takes effect at once, but the state follows in the next Step, so tests
 * set, step and then look.
 */
#include "platform/ui/Animator.h"

#include "platform/time/Time.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class AnimatorTest : public test::SceneFixture {
protected:
    AnimatorTest() {
        GameObject& go = scene().CreateObject("Hand");
        go.transform().SetLocalPosition({100, 50, 0});
        animator = &go.AddComponent<Animator>();
        animator->AddParameter("MoveStart");
        animator->AddState("Idle");
        animator->AddState("Swipe", std::make_shared<AnimationClip>(AnimationClip::Swipe(200.f, 1.f)));
        // The last argument is the parameter value that lets the transition through, so the one
        // bool drives both directions.
        animator->AddTransition("Idle", "Swipe", "MoveStart", true);
        animator->AddTransition("Swipe", "Idle", "MoveStart", false);
    }
    float X() const { return animator->transform().LocalPosition().x; }
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, BoolParameterSwitchesTheSwipeOnAndOff) {
    Step();
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FALSE(animator->GetBool("MoveStart"));

    animator->SetBool("MoveStart", true);
    EXPECT_TRUE(animator->GetBool("MoveStart"));
    Step();
    EXPECT_EQ(animator->CurrentState(), "Swipe");
    // The Step that entered Swipe already played one frame, so one frame less completes the 1 s
    // pass.
    StepSeconds(1.f - FrameDelta()); // one pass: from the left end to the right end
    EXPECT_NEAR(X(), 100.f + 100.f, 1.f);
    // The second pass runs back to the left end, 100 units left of the resting position.
    StepSeconds(1.f);
    EXPECT_NEAR(X(), 100.f - 100.f, 1.f);

    animator->SetBool("MoveStart", false);
    Step();
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(X(), 100.f) << "leaving the clip puts the pose back";
}

TEST_F(AnimatorTest, HandsMoveWhileTheGameIsPausedUnlessOnGameTime) {
    animator->SetBool("MoveStart", true);
    Step();
    Time::SetTimeScale(0.f);
    const float before = X();
    Step(4);
    // A time scale of 0 does not stop the animator by default.
    EXPECT_NE(X(), before);

    animator->SetUnscaledTime(false);
    const float paused = X();
    Step(4);
    EXPECT_EQ(X(), paused);
    // The time scale is static state rather than part of the animator, so it is put back to
    // normal.
    Time::SetTimeScale(1.f);
}

TEST_F(AnimatorTest, UnknownParameterIsReportedAndIgnored) {
    animator->SetBool("Missing", true);
    // Setting an unknown name does not create the parameter, and reading it gives false.
    EXPECT_FALSE(animator->GetBool("Missing"));
    EXPECT_TRUE(log.Contains("parameter 'Missing' does not exist", LogLevel::Warning));
}

} // namespace
} // namespace engine
