/*
 * Taps give a turning machine a temporary double speed, and these tests check when a tap counts,
 * how long the speed lasts and which states refuse it. Pointer events are pushed first and picked
 * up by the next step, while direct calls such as AutoClick act at once. StartLevel and EndStage
 * switch rotation and tapping, and the fixture counts the accepted taps through a subscription.
 */
#include "platform/input/Input.h"
#include "tests/gameplay/MachineFixture.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace gameplay_test {
namespace {

// Taps on a turning machine, a frame of 1/40 s at a time.
class Turbo : public MachineFixture {
protected:
    void SetUp() override {
        BuildMachine(
            {.slotsPerLayer = {1}, .knifeSpeedLevels = {{1}}, .centerStartDegrees = 0.f, .baseSpeed = 90.f});
        pressed = player->OnTapPressed.Add([this] { ++taps; });
        Step();
    }

    // Press and release are both pushed before the same step, so one frame has to handle the whole
    // tap.
    static void Tap() {
        engine::Input::PushDown({100.f, 100.f});
        engine::Input::PushUp({100.f, 100.f});
    }

    // Degrees the centre's up turns clockwise in the next frame.
    float TurnOfNextFrame() {
        const glm::vec3 before = center->Up();
        Step();
        const glm::vec3 after = center->Up();
        // The cross product's z and the dot product give a signed angle about z, positive
        // counterclockwise, so the minus sign makes clockwise turns positive. This works for turns
        // below half a circle per frame.
        return -glm::degrees(std::atan2(glm::cross(before, after).z, glm::dot(before, after)));
    }

    int taps = 0;
    engine::Subscription pressed;
};

TEST_F(Turbo, TwoTapsFourFifthsOfASecondApartKeepTurboUntilOneSecondAfterTheSecond) {
    StartLevel();
    const float normal = TurnOfNextFrame();
    // 90 degrees per second over 1/40 s is 2.25 degrees.
    EXPECT_NEAR(normal, 90.f / 40.f, 1e-3f);

    Tap();
    std::vector<float> multipliers;
    for (int frame = 0; frame < 32 + 44; ++frame) {
        if (frame == 32) {
            Tap(); // 0.8 s after the first
        }
        Step();
        multipliers.push_back(rotation->CurrentSpeedMultiplier());
    }
    EXPECT_EQ(taps, 2);
    // Frame 32 + 39 is 1 s after the second tap; one frame either side for the timer's rounding.
    for (int frame = 0; frame < 32 + 39; ++frame) {
        // If the second tap did not extend the turbo, the first tap's second would run out near
        // frame 40 and this loop would fail from there.
        EXPECT_EQ(multipliers[static_cast<std::size_t>(frame)], 2.f) << "frame " << frame;
    }
    for (int frame = 32 + 41; frame < 32 + 44; ++frame) {
        EXPECT_EQ(multipliers[static_cast<std::size_t>(frame)], 1.f) << "frame " << frame;
    }
    EXPECT_NEAR(TurnOfNextFrame(), normal, 1e-3f);
}

TEST_F(Turbo, TurboDoublesTheTurnAndShowsTheKnifeTrail) {
    StartLevel();
    Tap();
    EXPECT_NEAR(TurnOfNextFrame(), 2.f * 90.f / 40.f, 1e-3f);
    EXPECT_TRUE(knives[0][0]->trailRenderer->Emitting());
    // With the frame already stepped above, this makes 1.025 s, just past the turbo's one second.
    StepSeconds(1.f);
    EXPECT_FALSE(knives[0][0]->trailRenderer->Emitting());
}

TEST_F(Turbo, TapCountsOnReleaseNotOnPress) {
    StartLevel();
    engine::Input::PushDown({10.f, 10.f});
    Step(10);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(rotation->CurrentSpeedMultiplier(), 1.f);
    engine::Input::PushUp({10.f, 10.f});
    Step();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(rotation->CurrentSpeedMultiplier(), 2.f);
}

TEST_F(Turbo, TapWhileTheControllerIsOffDoesNothing) {
    // Before the level starts, and after stage one has ended.
    Tap();
    Step();
    EndStage(1);
    StartLevel();
    EndStage(1);
    Tap();
    Step();
    // A direct call goes around the pointer and must be refused by the same state.
    player->Tap();
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(rotation->CurrentSpeedMultiplier(), 1.f);
    EXPECT_FALSE(knives[0][0]->trailRenderer->Emitting());
}

TEST_F(Turbo, InactiveTapControlIgnoresThePointerButAutoClickStillTaps) {
    StartLevel();
    tapControl->SetActivate(false);
    Tap();
    Step();
    EXPECT_EQ(taps, 0);

    tapControl->AutoClick();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(rotation->CurrentSpeedMultiplier(), 2.f);
}

TEST_F(Turbo, TurboStartedBeforeStageOneEndsStillSwitchesItselfOff) {
    StartLevel();
    Tap();
    Step();
    // Ending stage one stops taps too, so the return to 1 has to come from the turbo already
    // running.
    EndStage(1);
    const glm::quat stopped = center->Rotation();
    StepSeconds(1.1f);
    EXPECT_EQ(rotation->CurrentSpeedMultiplier(), 1.f);
    EXPECT_EQ(center->Rotation(), stopped) << "the machine stopped with the stage";
}

TEST_F(Turbo, StoppedMachineStillTakesTurboButOnlyTurnsOnceRotationIsBack) {
    StartLevel();
    EndStage(0); // rotation stops; taps are still accepted
    Tap();
    EXPECT_NEAR(TurnOfNextFrame(), 0.f, 1e-4f);
    EXPECT_EQ(rotation->CurrentSpeedMultiplier(), 2.f);
    EXPECT_TRUE(knives[0][0]->trailRenderer->Emitting());
    StartLevel();
    EXPECT_NEAR(TurnOfNextFrame(), 2.f * 90.f / 40.f, 1e-3f);
}

} // namespace
} // namespace gameplay_test
