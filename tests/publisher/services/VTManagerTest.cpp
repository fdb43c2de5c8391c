/*
 * Checks the life of the hub, its counts of launches and games, and the configuration it runs on.
 * A hub is built by the bootstrapper or the fixture, becomes the static instance, and has its
 * attribution services up only after a Step(); events sent earlier are held until then. Counts
 * live in the store, so they carry over from one hub to the next. The configuration tests need no
 * hub: they load the shipped settings or parse small JSON objects, and expect a DataError for bad
 * ones.
 */
#include "publisher/services/VTManager.h"

#include "publisher/services/AdsManager.h"
#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/MmpManager.h"
#include "publisher/services/SoundManager.h"
#include "publisher/services/VTDataManager.h"
#include "tests/publisher/PublisherFixture.h"

#include "platform/core/Application.h"
#include "platform/resources/DataError.h"

#include <vector>

namespace Vantor {
namespace {

class VTManagerTest : public publisher_test::PublisherFixture {};

TEST_F(VTManagerTest, OneHubPerRunAndTheSecondOnesServicesNeverRegister) {
    VTBootstrapper::Install();
    VTBootstrapper::ExecuteVTManager();
    VTManager* hub = VTManager::instance.Get();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(BaseManager::vtManager.Get(), hub);
    // Raw pointers are kept so that the checks after the second bootstrap compare identity: an
    // equal but newly registered service would fail them.
    const VTDataManager* data = hub->dataManager.Get();
    const AnalyticsManager* analytics = hub->analyticsManager.Get();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(analytics, nullptr);
    EXPECT_NE(hub->mmpManager.Get(), nullptr);
    EXPECT_NE(hub->soundManager.Get(), nullptr);
    EXPECT_NE(hub->adsManager.Get(), nullptr);

    VTBootstrapper::ExecuteVTManager();
    // The extra steps give anything the second call created time to start and to be removed before
    // the objects are counted.
    Step(2);
    EXPECT_EQ(VTManager::instance.Get(), hub);
    EXPECT_EQ(hub->dataManager.Get(), data);
    EXPECT_EQ(hub->analyticsManager.Get(), analytics);
    EXPECT_EQ(engine::SceneManager::PersistentScene().FindObjectsOfType<VTManager>().size(), 1u);
    EXPECT_EQ(engine::SceneManager::PersistentScene().FindObjectsOfType<VTDataManager>().size(), 1u);
    EXPECT_EQ(hub->GetPlayerLaunchCount(), 1) << "the second hub counts no launch";
    EXPECT_TRUE(hub->IsFirstTimeAppLaunched());
}

TEST_F(VTManagerTest, TheTwentiethLaunchAloneSendsItsAttributionEventOnceTheServicesAreUp) {
    std::vector<int> sentOn;
    // Every Launch() works on the same store, so the count grows by one each round. Going to 21
    // shows that the event is tied to exactly 20 and not to 20 and above.
    for (int launch = 1; launch <= 21; ++launch) {
        engine::AnalyticsLog::Clear();
        VTManager& hub = Launch();
        EXPECT_EQ(hub.GetPlayerLaunchCount(), launch);
        EXPECT_TRUE(hub.mmpManager->IsInitialized());
        if (Count("attribution", VTManager::LaunchMilestoneEvent) > 0) {
            sentOn.push_back(launch);
        }
    }
    EXPECT_EQ(sentOn, std::vector<int>{20});
    EXPECT_EQ(store().GetInt("VT_PLAYER_LAUNCH_COUNT1"), std::optional<int>(21));
}

TEST_F(VTManagerTest, AnEventSentBeforeTheAttributionServicesAreUpWaitsForThem) {
    MmpManager* mmp = BuildHub().mmpManager.Get();
    // No Step() has run yet, so the event must neither go out nor get lost; after the step it is
    // expected exactly once.
    mmp->SendEvent("early");
    EXPECT_TRUE(Events("attribution").empty());
    Step();
    EXPECT_EQ(Events("attribution"), std::vector<std::string>{"early"});
}

TEST_F(VTManagerTest, GameStartsAndFinishesCountInBalancedPairs) {
    VTManager& hub = BuildHub();
    Step();
    const VTDataManager& data = *hub.dataManager;

    // There is no open game to finish, so neither the counters nor the events may move.
    hub.OnGameFinished(true, 0.f);
    EXPECT_EQ(data.GetLevelPlayed(), 0);
    EXPECT_TRUE(Events("events").empty()) << "a finish without a start sends nothing";

    // The second start falls into a game that is already running, and the second finish comes
    // after it has ended. Both are ignored, so two calls of each kind still make one game, one win
    // and one event of each kind.
    hub.OnGameStarted(4);
    hub.OnGameStarted(4);
    EXPECT_TRUE(hub.HasGameStarted());
    hub.OnGameFinished(true, 0.f);
    hub.OnGameFinished(true, 0.f);
    EXPECT_FALSE(hub.HasGameStarted());
    EXPECT_EQ(data.GetPlayerGameCount(), 1);
    EXPECT_EQ(data.GetLevelPlayed(), 1);
    EXPECT_EQ(data.GetLevelWon(), 1);
    EXPECT_EQ(Count("events", "vt_game_started"), 1);
    EXPECT_EQ(Count("events", "vt_game_finished"), 1);
    EXPECT_EQ(Count("events", "vt_level_finished"), 1);
}

TEST_F(VTManagerTest, AStoreBuildTurnsTheDebugLogsOff) {
    for (const bool testBuild : {true, false}) {
        SCOPED_TRACE(testBuild);
        // The old hub has to be gone before the next is built, because a second one would not take
        // over with its new settings.
        if (VTManager* old = VTManager::instance.Get()) {
            engine::Destroy(old->gameObject());
            Step();
        }
        // The override is set ahead of the build, since the hub has already settled its log flags
        // by the time BuildHub returns.
        VTManager::testBuildOverride = testBuild;
        VTManager& hub = BuildHub([](engine::GameObject&, VTConfig& config) {
            config.activeLogs = VTConfig::LogResources | VTConfig::LogMisc | VTConfig::LogMediation;
            config.ABDebugLog = true;
        });
        // The three flags together make 7. A test build keeps them as configured, and a store
        // build sets them to 0.
        EXPECT_EQ(hub.vtConfig().activeLogs, testBuild ? 7u : 0u);
        EXPECT_EQ(hub.vtConfig().ABDebugLog, testBuild);
    }
    EXPECT_TRUE(log.Contains("[GameUtils] VTManager : Initialize !", engine::LogLevel::Info));
}

TEST_F(VTManagerTest, AWipeAfterTheHubWroteRestoresTheInstallsFirstStartAndLaunch) {
    VTManager& hub = BuildHub();
    Step();
    ASSERT_EQ(hub.GetPlayerLaunchCount(), 1);
    // The wipe takes the launch count and first start the hub had already written. OnStoreWiped()
    // must come after it and put both back, with the running launch counted once, not lost or
    // doubled.
    store().DeleteAll();
    hub.OnStoreWiped();
    EXPECT_EQ(hub.GetPlayerLaunchCount(), 1);
    EXPECT_TRUE(store().HasKey("TIMESTAMP1"));
}

TEST_F(VTManagerTest, TheShippedConfigurationHoldsTheKeysAsSettings) {
    // Reads the shipped settings, so a change to the version, the interval or the groups has to be
    // matched here; the groups are compared in order.
    const VTConfig config = VTConfig::Load();
    EXPECT_FALSE(config.sdkKey.empty());
    EXPECT_FALSE(config.AndroidInterstitial.empty());
    EXPECT_FALSE(config.AndroidRewarded.empty());
    EXPECT_FALSE(config.AndroidBanner.empty());
    EXPECT_EQ(config.ABVersion, 1u);
    EXPECT_FLOAT_EQ(config.InterstitialInterval, 20.f);
    EXPECT_TRUE(config.testAdNetwork.is_object());
    // The key has to match the device the test runs on, so it is compared with the engine's
    // identifier and not with a fixed text.
    EXPECT_EQ(config.deviceKey, engine::Application::DeviceUniqueIdentifier());
    EXPECT_TRUE(config.storeUrl.starts_with("https://")) << "this build's store page";
    EXPECT_EQ(config.ABGroups, (std::vector<std::string>{"Control", "Delay90", "Delay120"}));
}

TEST_F(VTManagerTest, TheStorePageIsThisBuildsSettingWithADefaultOfItsOwn) {
    const std::string field(VTConfig::StoreUrlField());
    EXPECT_EQ(VTConfig::FromJson(nlohmann::json::object(), "VTConfig.json").storeUrl, VTConfig::DefaultStoreUrl());
    // The field name depends on the build, so it is asked for. The other entry is empty, which
    // would be refused for this build's own field, but here it must be ignored.
    const nlohmann::json set = {{field, "https://store.example/coin-cascade"}, {"OtherStoreUrl", ""}};
    EXPECT_EQ(VTConfig::FromJson(set, "VTConfig.json").storeUrl, "https://store.example/coin-cascade");
}

TEST_F(VTManagerTest, BadConfigurationNamesTheFileAndTheField) {
    // Each case breaks one field: a text for a boolean, a negative bit mask, a negative interval,
    // a number for an object, an empty list, and a list with an empty name. A mask of -1 turned
    // into an unsigned value would switch on every log bit.
    const struct {
        const char* json;
        const char* field;
    } cases[] = {{R"({"UseBanners": "yes"})", "UseBanners"},
                 {R"({"activeLogs": -1})", "activeLogs"},
                 {R"({"InterstitialInterval": -5})", "InterstitialInterval"},
                 {R"({"testAdNetwork": 3})", "testAdNetwork"},
                 {R"({"ABGroups": []})", "ABGroups"},
                 {R"({"ABGroups": ["Control", ""]})", "ABGroups"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            // The settings come from the JSON argument; the path is passed so that the error
            // message can name the file.
            VTConfig::FromJson(nlohmann::json::parse(c.json), "assets/publisher/VTConfig.json");
            // Reached only when nothing was thrown. An exception of another type passes the
            // handler by and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find("assets/publisher/VTConfig.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

TEST_F(VTManagerTest, AnEmptyOrNonWebStorePageIsRefusedByName) {
    const std::string field(VTConfig::StoreUrlField());
    // An empty text, an address with a store scheme instead of a web one, and words that are no
    // address at all.
    for (const char* url : {"", "market://details?id=com.vantor.coincascade", "store page"}) {
        SCOPED_TRACE(url);
        try {
            // nlohmann turns a list of pairs that start with a string into an object, so this is a
            // single field set to the address.
            VTConfig::FromJson({{field, url}}, "assets/publisher/VTConfig.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find("assets/publisher/VTConfig.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace Vantor
