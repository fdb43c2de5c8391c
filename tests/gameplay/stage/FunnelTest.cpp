/*
 * Checks the funnel from finger to finished level: first the swerve input that moves it sideways,
 * then the coins it lists, releases and loses. The swerve tests need no level; they push pointer
 * events, step a frame and read the position. The stage tests start a level with a rope and bring
 * counted coins to it until stage one ends, which later opens the input of stage two. From then on
 * holding releases coins, and the level completes once the list is empty.
 */
#include "gameplay/stage/StrayCoinCollector.h"
#include "platform/input/Input.h"
#include "tests/gameplay/stage/StageFixture.h"

#include <gtest/gtest.h>

namespace gameplay_test {
namespace {

using Keystone::Scripts::InputController::SwerveController;

class SwerveInput : public engine::test::SceneFixture {
protected:
    // No level opens the input in these tests, so it is switched on by hand.
    SwerveController& Make() {
        auto& swerve = scene().CreateObject("Funnel").AddComponent<SwerveController>();
        swerve.isActive = true;
        return swerve;
    }
};

TEST_F(SwerveInput, MovesByPixelsTimesSecondsClampedPerFrameAndInBounds) {
    SetFrameDelta(1.f / 60.f);
    SwerveController& swerve = Make();
    int swerves = 0;
    int cancels = 0;
    const auto a = swerve.Swerve.Add([&] { ++swerves; });
    const auto b = swerve.SwerveCancel.Add([&] { ++cancels; });
    Step();
    EXPECT_EQ(cancels, 1);

    engine::Input::PushDown({500.f, 900.f});
    Step();
    EXPECT_FLOAT_EQ(swerve.transform().LocalPosition().x, 0.f) << "the press frame moves nothing";
    EXPECT_EQ(swerves, 0);

    engine::Input::PushMove({530.f, 900.f});
    Step();
    EXPECT_FLOAT_EQ(swerve.transform().LocalPosition().x, 0.2f) << "30 px at 60 fps is 0.5, clamped to 0.2";
    engine::Input::PushMove({536.f, 880.f});
    Step();
    EXPECT_NEAR(swerve.transform().LocalPosition().x, 0.3f, 1e-5f) << "6 px / 60";
    // Only the two frames that moved count; the press frame raised neither event.
    EXPECT_EQ(swerves, 2);

    // Each 100 px step would give 1.67 and is cut to 0.2. Forty of them add up to 8, far more than
    // the way to the bound at 2.
    for (int i = 0; i < 40; ++i) {
        engine::Input::PushMove({536.f + 100.f * static_cast<float>(i + 1), 880.f});
        Step();
    }
    EXPECT_FLOAT_EQ(swerve.transform().LocalPosition().x, 2.f);
    // The first event jumps back from 4536 to 3900 px, but the clamp holds for that too. Sixty
    // frames of 0.2 cover 12, more than the 4 from one bound to the other.
    for (int i = 0; i < 60; ++i) {
        engine::Input::PushMove({4000.f - 100.f * static_cast<float>(i + 1), 880.f});
        Step();
    }
    EXPECT_FLOAT_EQ(swerve.transform().LocalPosition().x, -2.f);
    engine::Input::PushUp({0.f, 0.f});
    Step(2);
    // One from the frame before the press and two from the frames after the lift; the drag between
    // them added none.
    EXPECT_EQ(cancels, 3) << "every frame the pointer is up";
}

// Stage two's swerve opens 2.2 s after stage one ends, often under a finger that is already down; that
// finger's first active frame starts its drag instead of moving the funnel by its whole screen x.
TEST_F(SwerveInput, AFingerAlreadyDownWhenTheSwerveOpensMovesNothingOnItsFirstFrame) {
    // A wrong first frame would show as 0.2 in both cases: the whole x of 500 px gives 8.3 and the
    // 300 px moved while closed give 5, both clamped.
    const struct {
        const char* name;
        float pressX;
        bool movedWhileClosed;
    } cases[] = {{"held still", 500.f, false}, {"moved before opening", 40.f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetFrameDelta(1.f / 60.f);
        SwerveController& swerve = Make();
        swerve.isActive = false;
        Step();
        engine::Input::PushDown({c.pressX, 900.f});
        Step();
        if (c.movedWhileClosed) {
            engine::Input::PushMove({c.pressX + 300.f, 900.f});
            Step();
        }
        // 500 in the first case and 340 in the second, so the next 6 px are measured from where
        // the finger is, not from where it was pressed.
        const float heldX = engine::Input::MousePosition().x;
        swerve.isActive = true;
        Step();
        EXPECT_FLOAT_EQ(swerve.transform().LocalPosition().x, 0.f) << "the first active frame moves nothing";
        engine::Input::PushMove({heldX + 6.f, 900.f});
        Step();
        EXPECT_NEAR(swerve.transform().LocalPosition().x, 0.1f, 1e-5f) << "then the drag counts from there";
        // Input outlives the swerve object, so the finger is lifted before the next case starts
        // with a new one.
        engine::Input::PushUp({0.f, 0.f});
        Step();
        engine::Destroy(swerve.gameObject());
        Step();
    }
}

// The controller stands alone here, without a game object, so these two steps must work from their
// arguments and limits only.
TEST(SwerveSteps, EachStepAloneDoesItsArithmetic) {
    SwerveController swerve;
    EXPECT_FLOAT_EQ(swerve.SmoothOutDisplacement(0.5f), 0.2f);
    EXPECT_FLOAT_EQ(swerve.SmoothOutDisplacement(-0.5f), -0.2f);
    EXPECT_FLOAT_EQ(swerve.SmoothOutDisplacement(0.05f), 0.05f);
    EXPECT_EQ(swerve.GetLimitedLocalPosition({-3.f, 1.f, 2.f}), glm::vec3(-2.f, 1.f, 2.f));
    EXPECT_EQ(swerve.GetLimitedLocalPosition({1.5f, 1.f, 2.f}), glm::vec3(1.5f, 1.f, 2.f));
}

class FunnelStage : public StageFixture {
protected:
    // The body is made kinematic at once, so gravity and contacts leave the coin where the test
    // puts it.
    SlotObject& Coin(glm::vec3 at = {0.f, -2.f, 0.f}) {
        engine::GameObject& coin = engine::Instantiate(CoinPrefab("Coin"), at, glm::quat(1.f, 0.f, 0.f, 0.f));
        coin.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        return *coin.GetComponent<SlotObject>();
    }
    // Counted coins, then the rope's stage end, then stage two's input.
    std::vector<SlotObject*> FillAndEndStageOne(int coins) {
        // The count must equal startObjectCount, since the rope tears only when its number is
        // reached. Touching the rope also puts a coin in the funnel's list, in the order of this
        // loop. The 2.4 s then outlast the 2.2 s until stage two's input opens.
        std::vector<SlotObject*> list;
        for (int i = 0; i < coins; ++i) {
            list.push_back(&Coin({static_cast<float>(i) * 0.5f, -2.f, 0.f}));
            list.back()->SetObjectCollideWithRope();
        }
        StepSeconds(2.4f);
        return list;
    }
    // Leaves the finger down on return; a caller that wants a new hold has to lift it first.
    void Hold(float seconds) {
        engine::Input::PushDown({500.f, 500.f});
        Step();
        StepSeconds(seconds);
    }
};

TEST_F(FunnelStage, CapacityIsTheLevelsCoinCountAndNoCoinIsListedTwice) {
    startObjectCount = 2;
    StartLevels();
    manager->LevelStart();
    Step();
    EXPECT_EQ(Funnel().CoinCount(), 2) << "known from the load, before this level's rope exists";
    StartLevelWithRope();
    ASSERT_EQ(Funnel().CoinCount(), 2);
    SlotObject& a = Coin();
    Funnel().AddSlotObject(a);
    Funnel().AddSlotObject(a);
    SlotObject& b = Coin();
    Funnel().AddSlotObject(b);
    SlotObject& full = Coin();
    Funnel().AddSlotObject(full);
    EXPECT_EQ(Funnel().SlotObjects().size(), 2u);
    // Destruction is only queued, so the coin can still be read until a later frame removes it.
    EXPECT_TRUE(full.gameObject().IsDestroyQueued()) << "a coin that finds the list full is destroyed";
    EXPECT_EQ(Funnel().coinCountText->GetText(), "2");
}

TEST_F(FunnelStage, HoldingReleasesOneCoinPerDropTimeAndLiftingRestartsTheCountdown) {
    startObjectCount = 4;
    dropTime = 0.4f;
    StartLevels();
    StartLevelWithRope();
    const std::vector<SlotObject*> coins = FillAndEndStageOne(4);
    ASSERT_TRUE(Swerve().isActive);
    ASSERT_FALSE(Funnel().tapControl->isActive);

    // One second of holding at 0.4 s per coin releases at 0.4 and 0.8 s; the third would be due at
    // 1.2 s.
    Hold(2.5f * dropTime);
    const auto dropped = [&] {
        return std::count_if(coins.begin(), coins.end(), [](const SlotObject* c) { return c->IsDrop(); });
    };
    EXPECT_EQ(dropped(), 2);
    EXPECT_TRUE(coins[0]->IsDrop());
    EXPECT_TRUE(coins[1]->IsDrop());
    // The label counts the coins still waiting: four less the two released.
    EXPECT_EQ(Funnel().coinCountText->GetText(), "2");

    engine::Input::PushUp({500.f, 500.f});
    Step();
    // The first hold ended about 0.2 s into its third interval. Were that kept, these 0.32 s would
    // pass 0.4 and release a coin. From zero it takes the further 0.12 s below.
    Hold(0.8f * dropTime);
    EXPECT_EQ(dropped(), 2) << "a new hold waits a full interval";
    StepSeconds(0.3f * dropTime);
    EXPECT_EQ(dropped(), 3);
}

// Stage one belongs to the machine: a finger held or dragged there is one turbo press when it lifts,
// and neither steers the funnel nor lets a coin go, up to the moment stage two's input opens.
TEST_F(FunnelStage, InStageOneAHoldOrADragOnlyTapsTheMachine) {
    startObjectCount = 4;
    // Short on purpose: a hold of one second would let all the coins go if releasing were open in
    // stage one.
    dropTime = 0.1f;
    StartLevels();
    StartLevelWithRope();
    int taps = 0;
    const auto counted = Funnel().tapControl->Tap.Add([&] { ++taps; });
    std::vector<SlotObject*> coins;
    const auto pour = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Spacing goes on from the coins already poured, so the second pair lands at 1.0 and
            // 1.5 instead of on top of the first.
            coins.push_back(&Coin({static_cast<float>(coins.size()) * 0.5f, -2.f, 0.f}));
            coins.back()->SetObjectCollideWithRope();
        }
    };
    const glm::vec3 start = Funnel().transform().Position();
    const auto fingerFor = [&](float seconds, float pixelsPerFrame) {
        glm::vec2 at{500.f, 500.f};
        engine::Input::PushDown(at);
        Step();
        // Counts 60 frames to a second. The press and the lift take one further frame each.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.f); ++frame) {
            at.x += pixelsPerFrame;
            engine::Input::PushMove(at);
            Step();
        }
        engine::Input::PushUp(at);
        Step();
    };
    const auto untouched = [&](const char* when) {
        EXPECT_FLOAT_EQ(Funnel().transform().Position().x, start.x) << when;
        for (const SlotObject* coin : coins) {
            EXPECT_FALSE(coin->IsDrop()) << when;
        }
    };

    pour(2);
    ASSERT_EQ(Funnel().SlotObjects().size(), 2u);
    // Right, still, then left. Had the funnel followed, the last drag would have taken it from one
    // bound to the other, so the movements cannot cancel out and hide it.
    fingerFor(1.f, 40.f);
    fingerFor(1.f, 0.f);
    fingerFor(1.f, -40.f);
    untouched("in stage one");
    EXPECT_EQ(taps, 3) << "each lift is one press";

    pour(2); // the rope's count is reached: it tears, and stage two's input opens 2.2 s later
    // By the end of the next drag about 1.4 s have passed since the pour, still short of the 2.2
    // s. The further second below brings it to 2.4 s and opens the input.
    StepSeconds(0.4f);
    ASSERT_EQ(ActiveLevel().LevelStageNumber(), 1);
    ASSERT_FALSE(Swerve().isActive);
    fingerFor(1.f, 40.f);
    untouched("between the stages");

    StepSeconds(1.f);
    ASSERT_TRUE(Swerve().isActive);
    fingerFor(0.5f, 40.f);
    EXPECT_GT(Funnel().transform().Position().x, start.x) << "from stage two on the drag steers";
    EXPECT_TRUE(coins[0]->IsDrop()) << "and the hold releases";
}

TEST_F(FunnelStage, LevelCompletesOnceWhenTheListEmptiesAfterStageOne) {
    startObjectCount = 1;
    StartLevels();
    int completions = 0;
    const auto watch = LevelManager::OnLevelComplete.Add([&](Level&) { ++completions; });
    StartLevelWithRope();
    const std::vector<SlotObject*> coins = FillAndEndStageOne(1);
    // The list was empty when the level began as well, so an empty list in stage one does not
    // complete it.
    EXPECT_EQ(completions, 0);
    Funnel().RemoveSlotObject(*coins[0]);
    // Several frames with an empty list, to show that completion is raised once and not on each of
    // them.
    Step(3);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Funnel().IsLevelComplete());
    EXPECT_FALSE(Funnel().tapControl->isActive);
    EXPECT_EQ(engine::DeviceStore::Get().GetString("level_number"), "2");
}

TEST_F(FunnelStage, AStrayCoinLeavesTheListAndTheLevelStillCompletes) {
    startObjectCount = 2;
    // Has to be set before StartLevels, so that the collector is part of the level when it is
    // built.
    content = [](engine::GameObject& root) {
        auto& collector = root.AddChild("Strays").AddComponent<Controllers::StrayCoinCollector>();
        collector.funnelController = root.GetComponentInChildren<Controllers::FunnelController>();
        collector.killPlaneY = -15.f;
        collector.playAreaMin = {-5.f, -15.f};
        collector.playAreaMax = {5.f, 10.f};
        collector.outsideTime = 1.f;
    };
    StartLevels();
    int completions = 0;
    const auto watch = LevelManager::OnLevelComplete.Add([&](Level&) { ++completions; });
    StartLevelWithRope();
    const std::vector<SlotObject*> coins = FillAndEndStageOne(2);
    // Refs instead of the raw pointers, because the coins get destroyed and a Ref then tests
    // false.
    const engine::Ref<SlotObject> fallen(*coins[0]);
    const engine::Ref<SlotObject> aside(*coins[1]);
    fallen->transform().SetPosition({0.f, -16.f, 0.f});
    // Two units beside the area but well above the kill plane, so only the outside timer can take
    // this coin.
    aside->transform().SetPosition({7.f, -3.f, 0.f});
    Step(2);
    EXPECT_FALSE(fallen) << "below the kill plane: out at once";
    EXPECT_TRUE(aside) << "beside the area: given a moment to come back";
    EXPECT_EQ(completions, 0);
    // With the two frames above this passes the 1 s limit. The list empties only now, which is why
    // the level completes here and not when the first coin fell.
    StepSeconds(1.1f);
    EXPECT_FALSE(aside);
    EXPECT_EQ(completions, 1);
}

TEST_F(FunnelStage, AnInactiveCoinIsLeftAloneUntilItIsActiveAgain) {
    startObjectCount = 2;
    content = [](engine::GameObject& root) {
        auto& collector = root.AddChild("Strays").AddComponent<Controllers::StrayCoinCollector>();
        collector.funnelController = root.GetComponentInChildren<Controllers::FunnelController>();
        collector.killPlaneY = -15.f;
    };
    StartLevels();
    StartLevelWithRope();
    const std::vector<SlotObject*> coins = FillAndEndStageOne(2);
    const engine::Ref<SlotObject> hidden(*coins[0]);
    const engine::Ref<SlotObject> kept(*coins[1]);
    hidden->gameObject().SetActive(false);
    hidden->transform().SetPosition({0.f, -16.f, 0.f});
    Step(2);
    EXPECT_TRUE(hidden);
    hidden->gameObject().SetActive(true);
    // Placed again after activation, so the coin is below the plane whatever happened to its
    // position in between. The next single step must then take it.
    hidden->transform().SetPosition({0.f, -16.f, 0.f});
    Step();
    EXPECT_FALSE(hidden);
    // The other coin stayed above the plane, so only the one that fell is removed.
    EXPECT_TRUE(kept);
}

} // namespace
} // namespace gameplay_test
