/*
 * Cuts a coin loose from the machine's one slot and follows it through the throw: its state right
 * after the cut, the pull to the front over a quarter second, then the fall. The fixture unlocks
 * the slot and steps once before the test body, and the coin-built callback stores the new coin in
 * a pointer that the test reads as soon as the cut returns.
 */
#include "tests/gameplay/MachineFixture.h"

#include <gtest/gtest.h>

namespace gameplay_test {
namespace {

class SlotThrow : public MachineFixture {
protected:
    void SetUp() override {
        BuildMachine({.slotsPerLayer = {1}, .knifeSpeedLevels = {}}, [this](MachineFixture&) {
            slots[0][0]->objectThrowPower = 0.5f;
            slots[0][0]->firstThrowDuration = 0.25f;
            slots[0][0]->rotateAnimSec = 0.25f;
        });
        onCoinBuilt = [this](engine::GameObject& coin) { thrown = &coin; };
        unlock->UnlockSlot();
        Step();
    }
    engine::GameObject* thrown = nullptr;
};

TEST_F(SlotThrow, CutThrowsACoinUpFromTheSpawnPointAndPullsItToTheFrontInAHalfTurn) {
    Slot& slot = *slots[0][0];
    // Moves the block off its start position first, so that the snap back is a real change.
    slot.objectBlock->SetLocalPosition({0.f, 0.15f, 0.f});
    const glm::vec3 spawn = slot.objectSpawnPos->Position();

    slot.CutObject();
    ASSERT_NE(thrown, nullptr);
    auto& coin = *thrown->GetComponent<SlotObject>();
    EXPECT_EQ(slot.objectBlock->LocalPosition(), slot.objectBlockStartPos->LocalPosition())
        << "block snaps back";
    EXPECT_EQ(coin.transform().Parent(), &level->transform()) << "coins go with their level";
    EXPECT_NEAR(glm::distance(coin.transform().Position(), spawn), 0.f, 1e-5f);
    EXPECT_FALSE(coin.GetRigidbody()->IsKinematic());
    EXPECT_FALSE(coin.GetCollider()->IsTrigger());
    EXPECT_NEAR(glm::distance(coin.GetRigidbody()->Velocity(), glm::vec3(0.f, 0.5f, 0.f)), 0.f, 1e-5f)
        << "the template's up times the throw power";
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(coin.transform().Rotation(), engine::Transform::Euler({0.f, 0.f, 90.f}))),
                1.f, 1e-5f);

    // Halfway through, z is halfway to the front while physics has moved x and y.
    StepSeconds(0.125f);
    const float halfway = spawn.z + 0.5f * (rotation->ObjectRestrictZPos() - spawn.z);
    EXPECT_NEAR(coin.transform().Position().z, halfway, 0.01f);
    StepSeconds(0.125f);
    EXPECT_FLOAT_EQ(coin.transform().Position().z, -1.36f);
    EXPECT_NEAR(coin.transform().Forward().z, -1.f, 1e-3f) << "turned half about world y";
    // Well past the end of the pull, z must hold while y keeps dropping.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(coin.transform().Position().z, -1.36f);
    EXPECT_LT(coin.transform().Position().y, spawn.y - 0.5f) << "and falls";
}

} // namespace
} // namespace gameplay_test
