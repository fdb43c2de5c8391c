#include "gameplay/machine/DropSystem.h"
#include "gameplay/stage/StrayCoinCollector.h"
#include "tests/gameplay/CoinFixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace gameplay_test {
namespace {

class CoinAtDoor : public CoinFixture {};

TEST_F(CoinAtDoor, PositiveDoorStacksCopiesAboveTheCoinAlternatingLeftAndRight) {
    auto& door = AddDoor("Plus 3", {5.f, 5.f}, {1.f, 1.f}, 3);
    SlotObject& coin = SpawnCoin({1.f, 2.f, -1.36f});
    coin.transform().SetLocalScale(glm::vec3(1.7f));
    coin.transform().SetEulerAngles({0.f, 180.f, 90.f});
    funnel->AddSlotObject(coin);
    Step();
    const glm::vec3 source = coin.transform().Position();
    engine::AudioSystem::Recorder()->ClearPlayed();

    coin.DoorAction(*door.GetComponentInChildren<engine::Collider>());

    const std::vector<glm::vec2> offsets = {{0.1f, 0.f}, {-0.1f, 0.3f}, {0.1f, 0.6f}};
    const auto& listed = funnel->SlotObjects();
    ASSERT_EQ(listed.size(), 4u) << "the coin and its three copies";
    EXPECT_EQ(listed[0].Get(), &coin);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        SCOPED_TRACE(i);
        const SlotObject& copy = *listed[i + 1];
        const glm::vec3 at = copy.transform().Position();
        EXPECT_NEAR(at.x - source.x, offsets[i].x, 1e-5f);
        EXPECT_NEAR(at.y - source.y, offsets[i].y, 1e-5f);
        EXPECT_FLOAT_EQ(at.z, source.z);
        EXPECT_NEAR(std::abs(glm::dot(copy.transform().Rotation(), coin.transform().LocalRotation())), 1.f,
                    1e-5f);
        EXPECT_TRUE(copy.IsClone());
        EXPECT_FALSE(copy.isColliderCatchActivate);
        EXPECT_FALSE(copy.IsDrop());
        EXPECT_TRUE(copy.gameObject().ActiveSelf());
        EXPECT_FALSE(copy.GetCollider()->IsTrigger());
        EXPECT_FLOAT_EQ(copy.Value(), coin.Value());
        EXPECT_EQ(copy.transform().LocalScale(), glm::vec3(1.7f));
    }
    EXPECT_EQ(CountSounds("CoinClone"), 3);
    EXPECT_FALSE(coin.IsClone());
    EXPECT_TRUE(coin.isColliderCatchActivate) << "the source counts again at the next door";
    EXPECT_FALSE(coin.gameObject().IsDestroyQueued());
}

// A coin falls through a positive door of 1 and a negative door of 5 that overlap a little: the
// source makes a copy in the first, which it leaves for the second, where it is swallowed. The copy
// reaches the second door while still inside the first, so it passes it untouched.
TEST_F(CoinAtDoor, CopyInsideItsDoorDoesNotCountAtAnOverlappingSecondDoor) {
    AddDoor("Plus", {0.f, 0.f}, {2.f, 1.f}, 1);
    auto& minus = AddDoor("Minus", {0.f, -0.9f}, {2.f, 1.f}, 5, true);
    SlotObject& coin = SpawnCoin({0.f, 0.3f, 0.f});
    funnel->AddSlotObject(coin);
    StepSeconds(1.5f);

    std::vector<SlotObject*> coins = Coins();
    ASSERT_EQ(coins.size(), 1u);
    const SlotObject& copy = *coins[0];
    EXPECT_TRUE(copy.IsClone());
    EXPECT_LT(copy.transform().Position().y, -2.f) << "it fell through both doors";
    EXPECT_EQ(minus.value, 4) << "only the source was swallowed";
    EXPECT_TRUE(copy.isColliderCatchActivate) << "free to count once it has left its doors";
    ASSERT_EQ(funnel->SlotObjects().size(), 1u);
    EXPECT_EQ(funnel->SlotObjects()[0].Get(), &copy);
}

TEST_F(CoinAtDoor, NegativeDoorSwallowsEachCoinAndCountsDown) {
    auto& minus = AddDoor("Minus", {0.f, -1.f}, {2.f, 0.6f}, 3, true);
    SlotObject& kept = SpawnCoin({3.f, 0.f, 0.f});
    funnel->AddSlotObject(kept);
    for (const float x : {-0.5f, 0.5f}) {
        funnel->AddSlotObject(SpawnCoin({x, 0.f, 0.f}));
    }
    StepSeconds(1.f);
    EXPECT_EQ(minus.value, 1);
    EXPECT_EQ(Coins(), std::vector<SlotObject*>{&kept});
    ASSERT_EQ(funnel->SlotObjects().size(), 1u);
    EXPECT_EQ(funnel->SlotObjects()[0].Get(), &kept);
}

TEST_F(CoinAtDoor, CoinFrozenForAFrameInsideADoorDoesNotPassItTwice) {
    AddBox("Floor", {0.f, -0.5f}, {4.f, 0.2f});
    auto& plus = AddDoor("Plus", {0.f, 0.f}, {3.f, 1.2f}, 1);
    SlotObject& coin = SpawnCoin({0.f, -0.2f, 0.f});
    StepSeconds(0.5f);
    ASSERT_EQ(Coins().size(), 2u);

    coin.StartRoutine(coin.DisablePhysic(true, 0.f));
    StepSeconds(0.5f);
    EXPECT_EQ(Coins().size(), 2u) << "the body left the trigger while kinematic and came back";
    EXPECT_EQ(plus.value, 1);
}

// A coin that has passed a positive door and is thrown back up through it (by the pile, by a gravity
// change) gains nothing more from it; nor does a copy pushed out of the door that made it and falling
// back in. Otherwise coins multiply at one door for ever.
TEST_F(CoinAtDoor, ACoinBackUpThroughAPositiveDoorIsNotMultipliedTwice) {
    using Controllers::Door::ArithmeticActionType;
    const struct {
        const char* name;
        ArithmeticActionType sign;
        int value;
        bool throwCopy; // else the source coin
    } cases[] = {
        {"plus, the coin", ArithmeticActionType::Plus, 1, false},
        {"times, the coin", ArithmeticActionType::Times, 2, false},
        {"plus, its copy", ArithmeticActionType::Plus, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& door = AddDoor(std::string("Door ") + c.name, {0.f, 0.f}, {2.f, 0.6f}, c.value);
        door.arithmeticActionType = c.sign;
        SlotObject& coin = SpawnCoin({0.f, 1.f, 0.f});
        funnel->AddSlotObject(coin);
        StepSeconds(0.6f);
        ASSERT_EQ(Coins().size(), static_cast<std::size_t>(1 + c.value)) << "one pass";

        SlotObject* thrown = &coin;
        if (c.throwCopy) {
            for (SlotObject* candidate : Coins()) {
                if (candidate->IsClone()) {
                    thrown = candidate;
                }
            }
        }
        // The others out of its way, so nothing but the door is in its path.
        for (SlotObject* other : Coins()) {
            if (other != thrown) {
                funnel->RemoveSlotObject(*other);
                engine::Destroy(other->gameObject());
            }
        }
        for (int frame = 0; frame < 40 && thrown->transform().Position().y > -0.4f; ++frame) {
            Step();
        }
        ASSERT_LT(thrown->transform().Position().y, -0.4f) << "below the door";
        thrown->GetRigidbody()->SetVelocity({0.f, 6.f, 0.f});
        float highest = thrown->transform().Position().y;
        for (int frame = 0; frame < 80; ++frame) {
            Step();
            highest = std::max(highest, thrown->transform().Position().y);
        }
        ASSERT_GT(highest, 0.6f) << "back above the door";
        EXPECT_LT(thrown->transform().Position().y, -0.4f) << "and through it again";
        EXPECT_EQ(Coins().size(), 1u) << "no further copies";
        EXPECT_EQ(funnel->SlotObjects().size(), 1u);

        for (SlotObject* left : Coins()) {
            funnel->RemoveSlotObject(*left);
            engine::Destroy(left->gameObject());
        }
        engine::Destroy(door.gameObject());
        Step();
    }
}

// However the doors multiply, the coins in play stay within the funnel's bound.
TEST_F(CoinAtDoor, CopiesStopAtTheBoundOfCoinsInPlay) {
    auto& door = AddDoor("Times", {0.f, 0.f}, {2.f, 0.6f}, 4);
    SlotObject& coin = SpawnCoin({0.f, 2.f, 0.f});
    funnel->AddSlotObject(coin);
    for (int i = 1; i < Controllers::FunnelController::kMaxCoinsInPlay - 2; ++i) {
        funnel->AddSlotObject(SpawnCoin({10.f + 0.01f * static_cast<float>(i), -50.f, 0.f}));
    }
    coin.DoorAction(*door.GetComponentInChildren<engine::Collider>());
    EXPECT_EQ(static_cast<int>(funnel->SlotObjects().size()), Controllers::FunnelController::kMaxCoinsInPlay);
    Step();
    EXPECT_EQ(static_cast<int>(Coins().size()), Controllers::FunnelController::kMaxCoinsInPlay)
        << "no copy is made past the bound";
}

TEST_F(CoinAtDoor, DropSystemLetsTheLastCoinRestingOnItFallThrough) {
    auto& ledge =
        AddBox("Ledge", {0.f, 0.f}, {1.f, 0.2f}).AddComponent<Gameplay::MainSlotMachine::DropSystem>();
    ledge.Drop(); // nothing rests on it yet
    SlotObject& coin = SpawnCoin({0.f, 0.3f, 0.f});
    StepSeconds(0.5f);
    const float resting = coin.transform().Position().y;
    EXPECT_NEAR(resting, 0.1f + 0.12f, 0.02f);

    ledge.Drop();
    EXPECT_TRUE(coin.GetCollider()->IsTrigger());
    StepSeconds(0.5f);
    EXPECT_LT(coin.transform().Position().y, resting - 0.5f);
}

// Copies stacked up from a door onto a ledge above the funnel's exit would never be released (only
// originals are), and the level would never end; the stray-coin collector sends them out through the
// exit after a moment, and leaves the original where it is.
TEST_F(CoinAtDoor, CopiesRestingAboveTheFunnelExitAreSentOutThroughIt) {
    Build("Exit", [&](engine::GameObject& exit) {
        exit.transform().SetParent(&funnel->transform());
        exit.transform().SetPosition({0.5f, -3.f, 0.f});
        funnel->exitPoint = exit.transform();
        auto& strays = exit.AddComponent<Controllers::StrayCoinCollector>();
        strays.funnelController = *funnel;
        strays.outsideTime = 1.f;
    });
    AddBox("Ledge", {0.5f, -2.2f}, {3.f, 0.2f});
    auto& door = AddDoor("Plus 2", {0.5f, -1.5f}, {1.f, 1.f}, 2);
    SlotObject& coin = SpawnCoin({0.5f, -1.5f, 0.f});
    funnel->AddSlotObject(coin);
    coin.DoorAction(*door.GetComponentInChildren<engine::Collider>());
    const auto copies = [&] {
        std::vector<SlotObject*> list = Coins();
        std::erase_if(list, [](const SlotObject* c) { return !c->IsClone(); });
        return list;
    };
    ASSERT_EQ(copies().size(), 2u);
    StepSeconds(0.6f);
    for (const SlotObject* copy : copies()) {
        EXPECT_FALSE(copy->IsDrop()) << "a copy is given a moment to fall on";
        EXPECT_GT(copy->transform().Position().y, -2.2f) << "on the ledge";
    }
    StepSeconds(1.f);
    ASSERT_EQ(copies().size(), 2u);
    for (const SlotObject* copy : copies()) {
        EXPECT_TRUE(copy->IsDrop());
        EXPECT_LT(copy->transform().Position().y, -3.f) << "out through the exit";
    }
    EXPECT_FALSE(coin.IsDrop()) << "the original waits for the funnel's release";
    EXPECT_EQ(funnel->SlotObjects().size(), 3u) << "released copies stay in play";
}

} // namespace
} // namespace gameplay_test
