/*
 * Checks how a stage's rope gets its coin target, counts coins against it, tears and reports the
 * stage complete. The first test calls the spawner's count formula directly. The RopeStage tests
 * load levels through StageFixture, take the spawned rope from the spawner and feed it coins by
 * hand while stepping time. The RopeContacts tests leave the level flow out: they put a rope in
 * the scene, raise its collision event or cut it, then read the counters and the rope's elements.
 */
#include "gameplay/stage/RopeSpawner.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/TubeRenderer.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeAttachment.h"
#include "tests/gameplay/CoinFixture.h"
#include "tests/gameplay/stage/StageFixture.h"

#include <gtest/gtest.h>

namespace gameplay_test {
namespace {

using Controllers::RopeController;
using Controllers::RopeSpawner;
using Controllers::UpgradeIncreaseDataCost;

// A row the level has passed adds trunc((min(level, maxLevel) - minLevel) * third value) to the
// start count, and the total is held at 150. At level 20 the row {1, 11, 1.5} gives 10 * 1.5 = 15,
// so 10 becomes 25. Start 20 with {1, 100, 10} at level 30 would be 20 + 290 = 310 and is cut to
// 150.
TEST(RopeCoinCount, FollowsTheIncreaseTableTruncatedPerRowAndCapped) {
    struct Case {
        int start;
        std::vector<UpgradeIncreaseDataCost> rows;
        int level;
        int expected;
    };
    const std::vector<Case> cases = {
        {10, {{1, 11, 1.5f}}, 1, 10},   // an entry whose minLevel equals the level adds nothing
        {10, {{1, 11, 1.5f}}, 4, 14},   // 10 + trunc(4.5)
        {10, {{1, 11, 1.5f}}, 20, 25},  // beyond maxLevel: the full rows and no more
        {10, {{1, 3, 0.7f}, {3, 5, 0.7f}}, 5, 12}, // each row truncated alone: 1 + 1, not trunc(2.8)
        {180, {}, 1, 150},
        {20, {{1, 100, 10.f}}, 30, 150},
        {7, {}, 9, 7},
    };
    for (const Case& c : cases) {
        RopeSpawner spawner;
        spawner.startObjectCount = c.start;
        spawner.increaseData = c.rows;
        EXPECT_EQ(spawner.CalculateCountValue(c.level), c.expected) << "start " << c.start << " level " << c.level;
    }
}

class RopeStage : public StageFixture {
protected:
    // A coin resting where it is, counted by hand.
    SlotObject& Coin() {
        engine::GameObject& coin = engine::Instantiate(CoinPrefab("Coin"), {0.f, 5.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
        coin.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        return *coin.GetComponent<SlotObject>();
    }
};

TEST_F(RopeStage, CountsToTheLevelsNumberTearsOnceAndEndsTheStageOnce) {
    // Must be set before StartLevels, since the spawner receives the value while the level
    // template is being built.
    startObjectCount = 14;
    StartLevels();
    int stageEvents = 0;
    // The handle stays in a local because a subscription removes its listener when destroyed; a
    // discarded temporary would leave stageEvents at 0.
    const auto watch = LevelManager::OnLevelStageComplete.Add([&](Level&) { ++stageEvents; });
    StartLevelWithRope();
    RopeController* rope = Spawner().CurrentRope();
    ASSERT_NE(rope, nullptr);
    const engine::Text& label = *Spawner().countText;
    EXPECT_EQ(label.GetText(), "0/14");

    std::vector<int> announced;
    const auto counted = rope->OnCoinContacted.Add([&](int n) { announced.push_back(n); });
    for (int i = 0; i < 14; ++i) {
        Coin().SetObjectCollideWithRope();
    }
    EXPECT_EQ(label.GetText(), "14/14");
    EXPECT_EQ(announced.back(), 14);
    StepSeconds(0.1f);
    Coin().SetObjectCollideWithRope(); // arrives while the wait runs: counted, no second completion
    EXPECT_EQ(label.GetText(), "14/14") << "the label stops at its target";
    EXPECT_EQ(stageEvents, 0);
    // Together with the 0.1 s above this makes 0.25 s since the 14th coin, just past the 0.2 s
    // wait.
    StepSeconds(0.15f);
    EXPECT_EQ(stageEvents, 1) << "torn 0.2 s after the last needed coin";
    EXPECT_TRUE(rope->IsStageCompleted());
    EXPECT_EQ(ActiveLevel().LevelStageNumber(), 1);
    StepSeconds(0.5f);
    // The sixteenth coin, after the cut. The final count is 15: the 14 needed plus the one that
    // came during the wait.
    Coin().SetObjectCollideWithRope();
    StepSeconds(0.5f);
    EXPECT_EQ(stageEvents, 1);
    EXPECT_EQ(rope->GetCoinCount(), std::make_pair(15, 14)) << "a cut rope ignores further coins";
}

// With a target of 1 the single coin starts the wait at once. The rope is then destroyed at the
// end of the next frame, well inside that wait, so the routine wakes up to a missing rope and must
// not complete the stage.
TEST_F(RopeStage, CountingRoutineEndsQuietlyWhenTheRopeIsGoneAfterTheWait) {
    startObjectCount = 1;
    StartLevels();
    int stageEvents = 0;
    const auto watch = LevelManager::OnLevelStageComplete.Add([&](Level&) { ++stageEvents; });
    StartLevelWithRope();
    Coin().SetObjectCollideWithRope();
    engine::Destroy(Spawner().CurrentRope()->gameObject());
    StepSeconds(0.5f);
    EXPECT_EQ(stageEvents, 0);
}

// The index is the level number modulo the material count: 4 % 3 = 1, hence materials[1].
TEST_F(RopeStage, MaterialFollowsTheLevelNumberInTurn) {
    const engine::Prefab tube{"Tube Rope", [](engine::GameObject& root) {
                                  auto& rope = root.AddComponent<RopeController>();
                                  rope.ropeRenderers.push_back(root.AddComponent<engine::TubeRenderer>());
                              }};
    ropePrefab = &tube;
    std::vector<engine::MaterialPtr> materials;
    for (int i = 0; i < 3; ++i) {
        materials.push_back(std::make_shared<engine::Material>());
    }
    // Runs during StartLevels, after the spawner exists, so both this hook and the prefab above
    // have to be in place before that call.
    content = [&](engine::GameObject& root) {
        root.GetComponentInChildren<RopeSpawner>()->ropeMaterials = materials;
    };
    StartLevels();
    Spawner().StartRoutine(Spawner().SpawnNewRope(4));
    StepSeconds(spawnDelay + 0.1f);
    const auto* renderer = Spawner().CurrentRope()->GetComponent<engine::TubeRenderer>();
    EXPECT_EQ(renderer->SharedMaterial(), materials[1]) << "level 4 of 3 materials";
}

class RopeContacts : public CoinFixture {};

// The rope reports its own contacts; only those closer than 0.01 count the coin.
TEST_F(RopeContacts, CountsOnlyContactsCloserThanTheRestingDistance) {
    RopeController& rope = AddRope("Rope");
    spawner->SetCurrentRope(rope);
    engine::GameObject& ropeObject = rope.gameObject();
    scene().BeginBuild();
    rope.rope = ropeObject.AddComponent<engine::Rope>();
    scene().EndBuild();
    Step();
    struct Case {
        float distance;
        bool counted;
    };
    // The limit itself is excluded: 0.01 does not count, 0.0099 does, and so does an overlap of
    // -0.02. Two of the four cases count, which gives the final total of 2.
    for (const Case c : {Case{0.01f, false}, Case{0.0099f, true}, Case{-0.02f, true}, Case{0.5f, false}}) {
        SlotObject& coin = SpawnCoin({20.f, 20.f, 0.f}); // far from the rope's own reports
        coin.GetRigidbody()->SetIsKinematic(true);
        // The collider's registry index is read after a step; the contact raised below names its
        // coin by that index alone.
        Step();
        const int index = coin.collider->RegistryIndex();
        ASSERT_GE(index, 0);
        rope.rope->OnCollision.Raise({engine::RopeContact{.distance = c.distance, .particle = 3, .collider = index}});
        EXPECT_EQ(coin.IsCollideWithRope(), c.counted) << "distance " << c.distance;
    }
    EXPECT_EQ(rope.GetCoinCount().first, 2);
}

TEST_F(RopeContacts, CutTearsTheMiddleElementAndLetsTheMiddleGiveWay) {
    RopeController& rope = AddRope("Rope");
    engine::GameObject& anchor = AddBox("Anchor", {0.f, 1.f}, {0.2f, 0.2f});
    scene().BeginBuild();
    // 21 particles are joined by 20 elements, so n / 2 = 10 is the element expected to tear, and
    // the attachment holds particle 10.
    rope.rope = rope.gameObject().AddComponent<engine::Rope>(engine::RopeDef{.particleCount = 21});
    rope.middleParticle = rope.gameObject().AddComponent<engine::RopeAttachment>(
        engine::RopeAttachmentDef{.target = &anchor.transform(), .particle = 10});
    scene().EndBuild();
    Step();
    const int n = static_cast<int>(rope.rope->Elements().size());
    ASSERT_EQ(n, 20);
    rope.CutRope();
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(rope.rope->Elements()[static_cast<std::size_t>(i)].torn, i == n / 2) << i;
    }
    // The attachment is not removed by the cut: it becomes soft and easy to break, so the middle
    // can fall away from its anchor.
    EXPECT_FLOAT_EQ(rope.middleParticle->Compliance(), 1.f);
    EXPECT_FLOAT_EQ(rope.middleParticle->BreakThreshold(), 0.1f);
    EXPECT_FLOAT_EQ(rope.rope->StretchingScale(), 1.f);
    EXPECT_EQ(rope.rope->Strands().size(), 2u);
}

} // namespace
} // namespace gameplay_test
