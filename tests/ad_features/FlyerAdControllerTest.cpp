/*
 * Puts the flyer ad through whole levels: it builds a level with a rope, coin types and waypoints,
 * feeds coin contacts to the rope and watches when the flyer takes off, bursts or hands out coins.
 * Build wires the scene and picks the current coin type; Start announces a level, Contact moves
 * the rope towards its 40, and CompleteRopeStage closes the offer. A test has to start a level
 * before it adds contacts, and needs a new rope for a further level because the contact count
 * lives on the rope. Bursts are counted in a global that the splash prefab raises.
 */
#include "ad_features/FlyerAdController.h"
#include "gameplay/machine/MachineCoinTypeController.h"
#include "gameplay/machine/SlotObject.h"
#include "gameplay/stage/RopeController.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sdk/AdSdk.h"
#include "platform/sdk/TestAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/ad_features/AdFeaturesFixture.h"

#include <deque>

namespace ad_features_test {
namespace {

using Controllers::FlyerAdController;

// Counts the bursts: the flyer's splash effect is this template.
int bursts = 0;
class BurstProbe : public engine::Component {
public:
    // Awake runs once per instantiated copy, so the counter gives the number of splash effects
    // spawned, even after those copies have been destroyed.
    void Awake() override { ++bursts; }
};

// A level with a rope of 40, two coin types (the second current) and the flyer: trigger level 4,
// 25 % to start, 30 % offered, a loop of three waypoints.
class FlyerAdControllerTest : public AdFeaturesFixture {
protected:
    // The counter outlives a fixture object, so without this reset a test would also see the
    // bursts of the tests run before it.
    FlyerAdControllerTest() { bursts = 0; }

    // The network settings go to the ad SDK before the provider and the scene exist. References
    // and numbers are assigned between BeginBuild and EndBuild, after AddComponent has returned,
    // so that the components find them filled in when they first run.
    FlyerAdController& Build(nlohmann::json network = {}, float exitDelay = 0.f) {
        StartAds(std::move(network));
        CreateProvider();
        for (const char* name : {"Bronze", "Silver"}) {
            _coins.push_back({name, [](engine::GameObject& root) {
                                  // Coins are born kinematic and as triggers. The reward test
                                  // relies on this: finding both switched off proves that the
                                  // flyer released them.
                                  root.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
                                  auto& collider = root.AddComponent<engine::CircleCollider>(
                                      engine::CircleColliderDef{.isTrigger = true});
                                  root.AddComponent<Gameplay::MainSlotMachine::SlotObject>().collider = &collider;
                              }});
        }
        scene().BeginBuild();
        engine::GameObject& levelRoot = scene().CreateObject("Level");
        levelRoot.AddComponent<Level>();
        auto& types = levelRoot.AddChild("Machine").AddComponent<Controllers::MachineCoinTypeController>();
        for (int i = 0; i < 2; ++i) {
            Gameplay::MainSlotMachine::CoinTypeData type;
            type.CurrentCoinPrefab = &_coins[static_cast<std::size_t>(i)];
            // Gives Bronze income level 1 and Silver income level 3, which is why the later call
            // with 3 selects Silver.
            type.incomeLevel = 1 + 2 * i;
            types.coinTypes.push_back(type);
        }
        auto& flyer = levelRoot.AddChild("Flyer Reward").AddComponent<FlyerAdController>();
        engine::GameObject& target = levelRoot.AddChild("Flyer");
        target.transform().SetPosition({-6.f, 2.f, -2.f});
        flyer.targetObject = target;
        flyer.spawnPoint = target.AddChild("Spawn").transform();
        flyer.adShowButton = &target.AddChild("Button").AddComponent<engine::Button>();
        flyer.rewardTextCoinCount = &target.AddChild("Text").AddComponent<engine::Text>();
        for (const glm::vec3 p : {glm::vec3{-2.f, 1.f, -2.f}, glm::vec3{0.f, 5.f, -2.f}, glm::vec3{2.f, 1.f, -2.f}}) {
            engine::GameObject& point = levelRoot.AddChild("Waypoint");
            point.transform().SetPosition(p);
            flyer.animationPoints.emplace_back(point.transform());
        }
        flyer.animationSpeed = 3.f;
        flyer.machineCoinTypeController = types;
        flyer.triggerLevelNumber = 4;
        flyer.showPercent = 25.f;
        flyer.targetCoinPercent = 30.f;
        flyer.exitDelayInterval = exitDelay;
        flyer.splashFx = &_splash;
        scene().EndBuild();
        types.OnIncomeUpgrade(3, true);
        level = levelRoot.GetComponent<Level>();
        // Has to follow the lookup of the level, as the new rope is created as a child of that
        // level's object.
        NewRope();
        return flyer;
    }
    // A fresh rope of 40 for the next level.
    void NewRope() {
        // On the first call from Build there is no rope yet and nothing to remove. Later the extra
        // frame lets the old rope go before its successor is created.
        if (rope) {
            engine::Destroy(rope->gameObject());
            Step();
        }
        scene().BeginBuild();
        rope = &level->gameObject().AddChild("Rope").AddComponent<Controllers::RopeController>();
        scene().EndBuild();
        rope->SetCoinData(40, nullptr);
    }
    // The contacts are started as separate routines within one frame and then share a single step,
    // so the flyer sees the count jump rather than climb frame by frame.
    void Contact(int count) {
        for (int i = 0; i < count; ++i) {
            rope->StartRoutine(rope->IncreaseObjectContactCount());
        }
        Step();
    }
    void Start(int number) {
        // Level 4 is passed as the pair 3 and 4. The data is set before the event is raised,
        // because listeners read the level they are handed.
        level->SetLevelData(number - 1, number);
        LevelManager::OnLevelStart.Raise(*level);
        Step();
    }
    void CompleteRopeStage() {
        // The stage number must already be 1 when the event goes out, since listeners get the
        // level itself and no separate number.
        level->SetLevelStageNumber(1);
        LevelManager::OnLevelStageComplete.Raise(*level);
        Step();
    }

    Controllers::RopeController* rope = nullptr;
    Level* level = nullptr;

private:
    // Adding to a deque leaves the existing elements in place, so the prefab pointers kept in the
    // coin types stay valid.
    std::deque<engine::Prefab> _coins;
    engine::Prefab _splash{"Splash", [](engine::GameObject& root) { root.AddComponent<BurstProbe>(); }};
};

TEST_F(FlyerAdControllerTest, FliesOnEvenLevelsFromTheTriggerLevelOnceAQuarterHasArrived) {
    FlyerAdController& flyer = Build();
    // Level 2 is even but below the trigger level 4, while 3 and 5 are odd; that leaves 4 and 6.
    // The start threshold is 25 % of 40, so 10 contacts reach it and 9 do not.
    for (const auto& [number, flies] :
         std::vector<std::pair<int, bool>>{{2, false}, {3, false}, {4, true}, {5, false}, {6, true}}) {
        NewRope();
        Start(number);
        Contact(9);
        EXPECT_FALSE(flyer.IsFlying()) << "level " << number << ": 9 of 40";
        Contact(1);
        EXPECT_EQ(flyer.IsFlying(), flies) << "level " << number << ": 10 of 40";
        if (flies) {
            // The offer is a share of what is still missing, not of the whole rope: 40 - 10 = 30,
            // and 30 % of 30 is 9. Taken from 40 it would be 12.
            EXPECT_EQ(flyer.TargetRewardCoinCount(), 9);
            EXPECT_EQ(flyer.rewardTextCoinCount->GetText(), "9\u20B5");
            StepSeconds(7.f);
            EXPECT_TRUE(flyer.IsFlying()) << "the loop starts again";
            CompleteRopeStage();
            EXPECT_FALSE(flyer.IsFlying()) << "the rope stage ends the loop";
        }
    }
}

TEST_F(FlyerAdControllerTest, TheOfferIsWithdrawnOnceWhenTheRopeIsNearlyFull) {
    FlyerAdController& flyer = Build();
    Start(4);
    Contact(10);
    ASSERT_TRUE(flyer.IsFlying());
    // The offer stays fixed at 9 after takeoff. At 30 contacts 10 are missing, one more than the
    // offer, so the ad is still worth showing.
    Contact(20);
    EXPECT_TRUE(flyer.IsFlying()) << "30 of 40: still 10 to go";
    Contact(1);
    Step();
    EXPECT_EQ(bursts, 1) << "31 of 40: the 9 offered would finish it";
    EXPECT_FALSE(flyer.targetObject->ActiveInHierarchy());
    EXPECT_FALSE(flyer.adShowButton->Interactable());
    StepSeconds(3.f);
    // Brings the rope to 36 of 40, still within reach of the offer, so a withdrawal that was not
    // remembered would burst a second time here.
    Contact(5);
    StepSeconds(3.f);
    EXPECT_EQ(bursts, 1) << "later frames do nothing";
    EXPECT_TRUE(flyer.targetObject->ActiveInHierarchy()) << "back at its start, not flying";
    EXPECT_FALSE(flyer.IsFlying());
    EXPECT_EQ(flyer.targetObject->transform().Position(), glm::vec3(-6.f, 2.f, -2.f));
}

TEST_F(FlyerAdControllerTest, TheWithdrawalWaitsTheExitDelay) {
    FlyerAdController& flyer = Build({}, 1.5f);
    Start(4);
    Contact(10);
    // Goes straight from 10 to 31 contacts, which leaves 9 and starts the 1.5 s wait. The checks
    // at about 1.4 s and 1.6 s lie on either side of its end.
    Contact(21);
    StepSeconds(1.4f);
    EXPECT_EQ(bursts, 0);
    EXPECT_TRUE(flyer.IsFlying());
    EXPECT_FALSE(flyer.adShowButton->Interactable()) << "no longer offered while it waits";
    StepSeconds(0.2f);
    EXPECT_EQ(bursts, 1);
}

TEST_F(FlyerAdControllerTest, AnEarnedRewardBurstsIntoTheOfferedCoinsOfTheCurrentType) {
    FlyerAdController& flyer = Build();
    Start(4);
    Contact(10);
    flyer.adShowButton->onClick.Raise();
    StepSeconds(1.2f); // the ad closes itself after 1 s
    EXPECT_EQ(bursts, 1);
    ASSERT_EQ(flyer.RewardObjects().size(), 9u);
    StepSeconds(0.3f);
    // The short wait before this loop gives the spawned coins time to be released into the physics
    // world at the common depth.
    for (const auto& coin : flyer.RewardObjects()) {
        ASSERT_TRUE(coin);
        EXPECT_EQ(coin->gameObject().SourcePrefab(), flyer.machineCoinTypeController->CurrentCoinObjectData()->CurrentCoinPrefab);
        EXPECT_FALSE(coin->GetCollider()->IsTrigger());
        EXPECT_FALSE(coin->GetRigidbody()->IsKinematic());
        EXPECT_FLOAT_EQ(coin->transform().Position().z, FlyerAdController::CoinDepth);
    }
    StepSeconds(2.f);
    EXPECT_TRUE(flyer.targetObject->ActiveInHierarchy());
    EXPECT_FALSE(flyer.IsFlying());
    // With 35 of 40 only 5 are missing, fewer than the 9 offered, which would set off a withdrawal
    // if the offer were still open.
    Contact(25);
    StepSeconds(1.f);
    EXPECT_EQ(bursts, 1) << "nothing left to withdraw after a reward";
}

TEST_F(FlyerAdControllerTest, ADeclinedAdKeepsItFlyingAndTheRopeStageEndsTheOffer) {
    // A fill of 0 leaves the network without an ad to serve, so the click is answered without a
    // reward and the offer stays open.
    FlyerAdController& flyer = Build({{"fill", 0}});
    Start(4);
    Contact(10);
    flyer.adShowButton->onClick.Raise();
    StepSeconds(1.f);
    EXPECT_TRUE(flyer.IsFlying());
    EXPECT_EQ(bursts, 0);

    CompleteRopeStage();
    EXPECT_FALSE(flyer.IsFlying());
    // After the rope stage both ways to a reward are tried: the direct call, and a click once the
    // network can fill again and has had 3 s to load. A missing burst then comes from the closed
    // offer and not from a missing ad.
    flyer.ShowReward();
    engine::AdSdk::TestNetwork()->Settings().fill = 1.f;
    StepSeconds(3.f);
    flyer.adShowButton->onClick.Raise();
    StepSeconds(2.f);
    EXPECT_EQ(bursts, 0);
    EXPECT_TRUE(flyer.RewardObjects().empty());
    EXPECT_FALSE(Ads().rewardedVisible());
}

} // namespace
} // namespace ad_features_test
