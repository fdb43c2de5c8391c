#include "platform/time/Time.h"
#include "tests/gameplay/MachineFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>
#include <vector>

namespace gameplay_test {
namespace {

// One slot at the top of the screen; the centre's up starts 30 degrees counter-clockwise of it and
// turns clockwise at 90 degrees per second, 2.25 degrees per frame.
class SlotRevolution : public MachineFixture {
protected:
    static constexpr float kDegreesPerFrame = 90.f / 40.f;
    static constexpr float kFirstPassAtTop = 30.f;

    Slot& BuildOneSlot(float centerAngleModifier = 0.f, float rotateSpeed = 0.f) {
        BuildMachine(
            {.slotsPerLayer = {1}, .knifeSpeedLevels = {}, .centerStartDegrees = 30.f, .baseSpeed = 90.f},
            [=, this](MachineFixture&) {
                slots[0][0]->centerAngleModifier = centerAngleModifier;
                slots[0][0]->rotateSpeed = rotateSpeed;
            });
        onCoinBuilt = [this](engine::GameObject&) { cutAngles.push_back(RunningAngle()); };
        unlock->UnlockSlot();
        Step();
        StartLevel();
        return *slots[0][0];
    }

    // Degrees the centre has turned while the machine was on.
    float RunningAngle() const { return static_cast<float>(_runningFrames) * kDegreesPerFrame; }

    // Steps while the machine turns until it has turned `degrees` in all (to within a frame).
    void RunTo(float degrees) {
        while (RunningAngle() + kDegreesPerFrame <= degrees) {
            ++_runningFrames;
            Step();
        }
    }

    std::vector<float> cutAngles;

private:
    int _runningFrames = 0;
};

struct PassCase {
    float modifier;
    float firstPass; // degrees turned when the centre's up first reaches the slot's turned direction
};

class SlotPasses : public SlotRevolution, public ::testing::WithParamInterface<PassCase> {};

TEST_P(SlotPasses, FirstPassOnlyArmsAndEveryLaterPassCuts) {
    const PassCase c = GetParam();
    Slot& slot = BuildOneSlot(c.modifier);

    RunTo(c.firstPass - 1.f);
    EXPECT_FALSE(slot.IsActivated());
    RunTo(c.firstPass + kDegreesPerFrame);
    EXPECT_TRUE(slot.IsActivated()) << "the first pass arms";
    EXPECT_TRUE(cutAngles.empty()) << "and throws nothing";

    RunTo(c.firstPass + 2 * 360.f + kDegreesPerFrame);
    ASSERT_EQ(cutAngles.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const float expected = c.firstPass + 360.f * static_cast<float>(k + 1);
        EXPECT_GE(cutAngles[k], expected);
        EXPECT_LT(cutAngles[k], expected + kDegreesPerFrame);
    }
}

// The modifier turns the slot's reference direction clockwise, so the cut comes that much later.
INSTANTIATE_TEST_SUITE_P(AngleModifier, SlotPasses,
                         ::testing::Values(PassCase{0.f, 30.f}, PassCase{90.f, 120.f}, PassCase{180.f, 210.f},
                                           PassCase{270.f, 300.f}));

TEST_F(SlotRevolution, BlockSlidesWithTheTurnAndSnapsBackAtTheCut) {
    Slot& slot = BuildOneSlot();
    const float slide = 0.2f; // start (0, 0) to target (0, 0.2)
    const float perFrame = slide * kDegreesPerFrame / 360.f;

    RunTo(kFirstPassAtTop + 90.f); // a quarter turn after arming
    EXPECT_NEAR(slot.objectBlock->LocalPosition().y, slide * 0.25f, perFrame + 1e-5f);
    RunTo(kFirstPassAtTop + 358.f);
    EXPECT_GT(slot.objectBlock->LocalPosition().y, slide - 2 * perFrame);
    RunTo(kFirstPassAtTop + 360.f + kDegreesPerFrame);
    ASSERT_EQ(cutAngles.size(), 1u);
    EXPECT_LT(slot.objectBlock->LocalPosition().y, perFrame + 1e-5f);
}

class StoppedMachine : public SlotRevolution, public ::testing::WithParamInterface<float> {};

TEST_P(StoppedMachine, NeitherMovesNorThrowsAndMakesNoSpuriousPassOnRestart) {
    Slot& slot = BuildOneSlot(0.f, 120.f);

    RunTo(GetParam());
    const bool armed = slot.IsActivated();
    const glm::vec3 blockPosition = slot.objectBlock->LocalPosition();
    const glm::quat blockRotation = slot.objectBlock->LocalRotation();
    const glm::quat centerRotation = center->Rotation();
    EndStage(0);
    StepSeconds(3.f);
    EXPECT_EQ(slot.IsActivated(), armed);
    EXPECT_TRUE(cutAngles.empty());
    EXPECT_EQ(slot.objectBlock->LocalPosition(), blockPosition);
    EXPECT_EQ(slot.objectBlock->LocalRotation(), blockRotation);
    EXPECT_EQ(center->Rotation(), centerRotation);

    StartLevel();
    RunTo(kFirstPassAtTop + 2 * 360.f + kDegreesPerFrame);
    ASSERT_EQ(cutAngles.size(), 2u) << "one cut per revolution after arming, none on restart";
    EXPECT_GE(cutAngles[0], kFirstPassAtTop + 360.f);
    EXPECT_LT(cutAngles[0], kFirstPassAtTop + 360.f + kDegreesPerFrame);
}

// A game frozen at time scale 0 (an advertisement, a hint) leaves the centre still, but its rotation may
// read a hair apart from frame to frame. That jitter is no pass of the knife.
TEST_F(SlotRevolution, AStillCentreThatJittersByAHairThrowsNothing) {
    Slot& slot = BuildOneSlot();
    RunTo(kFirstPassAtTop + 360.f + 60.f); // armed, and one coin thrown
    ASSERT_TRUE(slot.IsActivated());
    const std::size_t thrown = cutAngles.size();
    ASSERT_EQ(thrown, 1u);
    engine::Time::SetTimeScale(0.f);
    const glm::quat still = center->LocalRotation();
    const glm::quat hair = glm::angleAxis(glm::radians(0.0005f), glm::vec3(0.f, 0.f, 1.f));
    for (int frame = 0; frame < 200; ++frame) {
        center->SetLocalRotation(frame % 2 == 0 ? still * hair : still);
        Step();
    }
    EXPECT_EQ(cutAngles.size(), thrown);
}

// Before arming, after arming, and a few degrees before the first cut.
INSTANTIATE_TEST_SUITE_P(StopAt, StoppedMachine, ::testing::Values(20.f, 200.f, 388.f));

class BlockSpin : public SlotRevolution, public ::testing::WithParamInterface<float> {};

TEST_P(BlockSpin, ArmedBlockSpinsAboutItsLocalYAtRotateSpeed) {
    const float rotateSpeed = GetParam();
    Slot& slot = BuildOneSlot(0.f, rotateSpeed);
    RunTo(kFirstPassAtTop - 1.f);
    EXPECT_EQ(slot.objectBlock->LocalRotation(), glm::quat(1.f, 0.f, 0.f, 0.f)) << "not armed yet";

    RunTo(kFirstPassAtTop + 45.f);
    const glm::vec3 before = slot.objectBlock->LocalEulerAngles();
    RunTo(kFirstPassAtTop + 90.f); // 20 frames: half a second
    const glm::vec3 after = slot.objectBlock->LocalEulerAngles();
    EXPECT_NEAR(after.x, 0.f, 1e-3f);
    EXPECT_NEAR(after.z, 0.f, 1e-3f);
    EXPECT_NEAR(after.y - before.y, rotateSpeed * 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(RotateSpeed, BlockSpin, ::testing::Values(0.f, 40.f));

} // namespace
} // namespace gameplay_test
