/*
 * Follows a single coin through its life: set-up, freezing and release of its body, the drop out
 * of the funnel, the move into the funnel at the end of stage one, and counting on a rope. Much of
 * this runs in routines spread over frames, so the tests advance the engine step by step and check
 * the body after each one. A freeze lasts one frame, because a keeper turns the body dynamic
 * again, so a check made a frame early or late sees a different state.
 */
#include "tests/gameplay/CoinFixture.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace gameplay_test {
namespace {

using engine::RigidbodyConstraints;

// Joins the two body flags so that one comparison checks both and a failure prints them as words.
struct BodyState {
    bool kinematic;
    bool gravity;
    friend bool operator==(const BodyState&, const BodyState&) = default;
};
std::ostream& operator<<(std::ostream& out, const BodyState& s) {
    return out << (s.kinematic ? "kinematic" : "dynamic")
               << (s.gravity ? " with gravity" : " without gravity");
}

class Coin : public CoinFixture {
protected:
    static BodyState State(const SlotObject& coin) {
        return {coin.GetRigidbody()->IsKinematic(), coin.GetRigidbody()->UseGravity()};
    }
    static constexpr BodyState kDynamic{false, true};
    static constexpr BodyState kFrozen{true, false};
};

TEST_F(Coin, SetUpNamesTheCoinWithAGuidAndPlaysTheCutSound) {
    SlotObject& a = SpawnCoin({0.f, 0.f, 0.f});
    SlotObject& b = SpawnCoin({1.f, 0.f, 0.f});
    // The fixed 4 and the digit from 8, 9, a or b are the version and variant marks of a random
    // UUID.
    const std::regex guid("Coin - [0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(a.gameObject().Name(), guid)) << a.gameObject().Name();
    EXPECT_NE(a.gameObject().Name(), b.gameObject().Name());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"CoinCut", "CoinCut"}));
    EXPECT_FLOAT_EQ(a.audioSource->Volume(), 0.8f);
}

TEST_F(Coin, DisablePhysicSwitchesAfterItsDelayAndTheKeeperRestoresTheBodyAFrameLater) {
    SlotObject& coin = SpawnCoin({0.f, 0.f, 0.f});
    coin.StartRoutine(coin.DisablePhysic(true, 0.f));
    EXPECT_EQ(State(coin), kDynamic) << "a wait of 0 resumes next frame";
    Step();
    EXPECT_EQ(State(coin), kFrozen);
    Step();
    EXPECT_EQ(State(coin), kDynamic) << "gravity off brings the body back one frame later";

    coin.StartRoutine(coin.DisablePhysic(true, 0.5f));
    // Stops short of the 0.5 second delay, so the next 0.05 seconds must bring the switch.
    StepSeconds(0.45f);
    EXPECT_EQ(State(coin), kDynamic);
    StepSeconds(0.05f);
    EXPECT_EQ(State(coin), kFrozen);
    Step();
    EXPECT_EQ(State(coin), kDynamic);
}

TEST_F(Coin, DropFreezesTheCoinForAFrameThenReleasesItDetachedScaledAndPlanar) {
    SlotObject& coin = SpawnCoin({0.f, 0.f, -1.36f});
    // Given a parent first, so that the missing parent after the drop shows a real detachment.
    coin.transform().SetParent(&funnel->transform(), true);
    engine::AudioSystem::Recorder()->ClearPlayed();
    const glm::vec3 exit{0.4f, -2.5f, -1.36f};

    coin.Drop(exit);
    EXPECT_TRUE(coin.IsDrop());
    EXPECT_TRUE(coin.GetCollider()->IsTrigger());
    // Leaves movement in x and y and spin about z free, so the coin falls within its plane. Flag,
    // trigger and constraints are set during the call; the rest of the drop waits for the next
    // frame.
    EXPECT_EQ(coin.GetRigidbody()->Constraints(), RigidbodyConstraints::FreezePositionZ |
                                                      RigidbodyConstraints::FreezeRotationX |
                                                      RigidbodyConstraints::FreezeRotationY);
    Step();
    EXPECT_EQ(coin.transform().Parent(), nullptr);
    EXPECT_EQ(coin.transform().LocalScale(), glm::vec3(1.7f));
    EXPECT_FALSE(coin.GetCollider()->IsTrigger());
    EXPECT_EQ(State(coin), kFrozen);
    const glm::quat expected = engine::Transform::Euler({0.f, 180.f, 90.f});
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(coin.transform().Rotation(), expected)), 1.f, 1e-5f);
    EXPECT_NEAR(glm::distance(coin.transform().Position(), exit), 0.f, 1e-5f);
    Step();
    EXPECT_EQ(State(coin), kDynamic);

    StepSeconds(0.5f);
    EXPECT_EQ(State(coin), kDynamic) << "the keeper keeps a dropped coin dynamic";
    EXPECT_LT(coin.transform().Position().y, exit.y - 0.5f) << "it falls";
    EXPECT_FLOAT_EQ(coin.transform().Position().z, exit.z);

    // The target lies far from the coin, so a second drop that took effect would lift it back
    // above the exit.
    coin.Drop({5.f, 5.f, 0.f});
    EXPECT_EQ(Sounds(), std::vector<std::string>{"CoinDrop"}) << "a second drop does nothing";
    EXPECT_LT(coin.transform().Position().y, exit.y - 0.5f);
}

TEST_F(Coin, EndOfStageOneMovesEveryCoinIntoTheFunnelAfterTwoSeconds) {
    SlotObject& coin = SpawnCoin({1.f, 1.f, -1.36f});
    // Set so that the check for no constraints after the move proves they were cleared.
    coin.GetRigidbody()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Step(2);
    engine::AudioSystem::Recorder()->ClearPlayed();
    const double start = engine::Time::timeAsDouble();

    levelInfo->SetLevelStageNumber(0);
    LevelManager::OnLevelStageComplete.Raise(*levelInfo);
    // Longer than the two second delay, so a move wrongly started by stage 0 would have happened
    // by now.
    StepSeconds(2.5f);
    EXPECT_EQ(coin.transform().Parent(), nullptr) << "only the end of stage one moves coins";

    levelInfo->SetLevelStageNumber(1);
    LevelManager::OnLevelStageComplete.Raise(*levelInfo);
    const double stageEnd = engine::Time::timeAsDouble();
    StepSeconds(1.2f);
    ASSERT_EQ(Sounds(), std::vector<std::string>{"CoinDropToFunnel"});
    const double soundAt = engine::AudioSystem::Recorder()->Played()[0].time - start;
    // The sound is due between 1.0 and 1.2 seconds after the stage ends, and the upper bound adds
    // 0.03 seconds for the frame it falls in. Both sides are measured from the same start, which
    // cancels out.
    EXPECT_GE(soundAt, stageEnd - start + 1.0 - 1e-3);
    EXPECT_LE(soundAt, stageEnd - start + 1.2 + 0.03);

    // The small margin keeps rounding in the summed frame times from adding one step too many.
    while (engine::Time::timeAsDouble() < stageEnd + 2.0 - 1e-4) {
        Step();
    }
    const glm::vec3 world = coin.transform().Position();
    EXPECT_EQ(coin.transform().Parent(), &funnel->transform());
    EXPECT_EQ(coin.GetRigidbody()->Constraints(), RigidbodyConstraints::None);
    EXPECT_NEAR(glm::distance(coin.transform().Position(), world), 0.f, 1e-5f) << "world pose kept";
    EXPECT_EQ(State(coin), kDynamic);
    Step();
    EXPECT_EQ(State(coin), kDynamic) << "frozen and released within the same frame";

    // Five seconds later it is frozen for exactly one frame, then released again.
    while (engine::Time::timeAsDouble() < stageEnd + 6.9) {
        Step();
    }
    // Watches from about 6.9 to 7.2 seconds, around the expected 2 + 5 = 7. A single entry shows
    // that the freeze lasted one frame and was not repeated.
    std::vector<double> frozenAt;
    while (engine::Time::timeAsDouble() < stageEnd + 7.2) {
        Step();
        if (State(coin) == kFrozen) {
            frozenAt.push_back(engine::Time::timeAsDouble() - stageEnd);
        }
    }
    ASSERT_EQ(frozenAt.size(), 1u);
    EXPECT_NEAR(frozenAt[0], 7.0, 0.026);
}

TEST_F(Coin, CountsOnceOnTheRopeItFollowsAndJoinsTheFunnel) {
    Controllers::RopeController& first = AddRope("Rope 1");
    spawner->SetCurrentRope(first);
    SlotObject& coin = SpawnCoin({0.f, 0.f, 0.f});
    SlotObject& early = SpawnCoin({1.f, 0.f, 0.f});
    Controllers::RopeController& second = AddRope("Rope 2");
    // Both coins were spawned while the first rope was current, so counts landing on the second
    // prove that they switched over.
    spawner->SetCurrentRope(second);

    coin.SetObjectCollideWithRope();
    // The repeated call must change nothing: the rope still counts 1 and the funnel lists the coin
    // once.
    coin.SetObjectCollideWithRope();
    EXPECT_TRUE(coin.IsCollideWithRope());
    EXPECT_EQ(second.GetCoinCount().first, 1) << "coins follow each newly spawned rope";
    EXPECT_EQ(first.GetCoinCount().first, 0);
    early.SetObjectCollideWithRope();
    EXPECT_EQ(second.GetCoinCount().first, 2);
    ASSERT_EQ(funnel->SlotObjects().size(), 2u);
    EXPECT_EQ(funnel->SlotObjects()[0].Get(), &coin);
    EXPECT_EQ(funnel->SlotObjects()[1].Get(), &early);
}

TEST_F(Coin, CoinLandingOnACountedCoinCountsWithoutTouchingTheRope) {
    Controllers::RopeController& rope = AddRope("Rope");
    spawner->SetCurrentRope(rope);
    AddBox("Floor", {0.f, -1.f}, {8.f, 0.2f});
    // The floor's top is at -1 + 0.1 = -0.9 and a coin rests 0.12 above its support, so -0.78 puts
    // these two straight into their resting place.
    SlotObject& counted = SpawnCoin({0.f, -0.78f, 0.f});
    SlotObject& loose = SpawnCoin({2.f, -0.78f, 0.f});
    Step(10);
    // Marked by hand before the other coins fall, so the one landing on it meets a coin that is
    // already counted.
    counted.SetObjectCollideWithRope();

    SlotObject& onCounted = SpawnCoin({0.02f, 0.2f, 0.f});
    SlotObject& onFloor = SpawnCoin({-2.f, 0.2f, 0.f});
    // Touching a coin is not enough: this one lands on a coin that was never counted and must stay
    // uncounted too. The rope therefore ends at 2, the marked coin and the one on top of it.
    SlotObject& onLoose = SpawnCoin({2.02f, 0.2f, 0.f});
    StepSeconds(1.f);
    EXPECT_TRUE(onCounted.IsCollideWithRope());
    EXPECT_FALSE(onFloor.IsCollideWithRope());
    EXPECT_FALSE(onLoose.IsCollideWithRope());
    EXPECT_FALSE(loose.IsCollideWithRope());
    EXPECT_EQ(rope.GetCoinCount().first, 2);
    EXPECT_EQ(funnel->SlotObjects().size(), 2u);
}

} // namespace
} // namespace gameplay_test
