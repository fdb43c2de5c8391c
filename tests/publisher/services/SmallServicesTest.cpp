/*
 * Runs the smaller services through a hub that BuildHub makes afresh, with a callback that can add
 * objects to the root or change the configuration. Results are read from the hub's service
 * pointers, the store, the log and the analytics lines. Clips, reachability and the hub itself are
 * reached through statics, so a test sets up what it needs before the hub is built and replaces an
 * old hub only after destroying it. Destruction is followed by a Step() before its effect is
 * checked.
 */
#include "platform/audio/AudioClip.h"
#include "platform/core/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/resources/AssetRegistry.h"
#include "publisher/services/AResourcesManager.h"
#include "publisher/services/AbTestingManager.h"
#include "publisher/services/AdJson.h"
#include "publisher/services/FbManager.h"
#include "publisher/services/I18nManager.h"
#include "publisher/services/RequestManager.h"
#include "publisher/services/VibrationManager.h"
#include "publisher/services/GdprManager.h"
#include "publisher/services/NoInternetManager.h"
#include "publisher/services/PushNotificationManager.h"
#include "publisher/services/SoundElement.h"
#include "publisher/services/SoundResourcesManager.h"
#include "publisher/services/VTDataManager.h"
#include "publisher/services/VTEditorUtils.h"
#include "tests/publisher/PublisherFixture.h"

#include <memory>
#include <set>
#include <string>

namespace Vantor {
namespace {

using engine::AudioClip;
using engine::NetworkReachability;

class SmallServicesTest : public publisher_test::PublisherFixture {
protected:
    // Clips sit in a static registry that outlives the fixture; left there, they would add to the
    // counts the next test expects from the loaders and sound tables.
    ~SmallServicesTest() override { engine::AssetRegistry<AudioClip>::Clear(); }

    // The path doubles as the clip's name, so Name() tells a test which entry a loader returned.
    static void Clip(const std::string& path) {
        engine::AssetRegistry<AudioClip>::Register(path, std::make_shared<AudioClip>(path, std::vector<float>(8, 0.f)));
    }
    // The override has to be set before the build: a hub that takes itself for a store build sets
    // activeLogs to 0, and the log lines under test would be missing.
    VTManager& HubWithLogs(unsigned activeLogs) {
        VTManager::testBuildOverride = true;
        return BuildHub([activeLogs](engine::GameObject&, VTConfig& config) { config.activeLogs = activeLogs; });
    }
};

TEST_F(SmallServicesTest, TheNoInternetScreenFollowsTheNetworkEachCheck) {
    engine::GameObject* screen = nullptr;
    // The canvas is assigned inside the build callback so that the service has it from the start;
    // the screen must already be hidden before the first CheckInternet().
    VTManager& hub = BuildHub([&](engine::GameObject& root, VTConfig&) {
        screen = &root.AddChild("NoInternetScreen");
        root.GetComponentInChildren<NoInternetManager>(true)->canvas = *screen;
    });
    NoInternetManager& manager = *hub.noInternetManager;
    EXPECT_FALSE(screen->ActiveSelf()) << "hidden from the start";
    // Losing the network comes up twice, so a screen that can show only once fails the third case.
    // Both carrier and local connections have to hide it.
    const struct {
        NetworkReachability reachability;
        bool shown;
    } cases[] = {{NetworkReachability::NotReachable, true},
                 {NetworkReachability::ReachableViaCarrierDataNetwork, false},
                 {NetworkReachability::NotReachable, true},
                 {NetworkReachability::ReachableViaLocalAreaNetwork, false}};
    for (const auto& c : cases) {
        engine::Application::SetInternetReachability(c.reachability);
        manager.CheckInternet();
        EXPECT_EQ(screen->ActiveSelf(), c.shown) << static_cast<int>(c.reachability);
    }
}

TEST_F(SmallServicesTest, LoadIteratorStopsAtTheFirstMissingNumber) {
    HubWithLogs(VTConfig::LogResources);
    // Step2 is left out on purpose. Counting from 0 finds Step0 and Step1 and ends at the gap, so
    // Step3 stays out although it is registered.
    for (const char* path : {"Sounds/Step0", "Sounds/Step1", "Sounds/Step3"}) {
        Clip(path);
    }
    const auto clips = AResourcesManager::LoadIterator<AudioClip>("Sounds/Step", 0);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->Name(), "Sounds/Step0");
    EXPECT_EQ(clips[1]->Name(), "Sounds/Step1");
    EXPECT_TRUE(log.Contains("[GameUtils - Ressource Loader] [Sounds/Step] : 2 AudioClip load !", engine::LogLevel::Info));
    // The second argument is the first number tried: from 3 there is one clip, while from 2 the
    // very first lookup misses and the result is empty, not an error.
    EXPECT_EQ(AResourcesManager::LoadIterator<AudioClip>("Sounds/Step", 3).size(), 1u);
    EXPECT_TRUE(AResourcesManager::LoadIterator<AudioClip>("Sounds/Step", 2).empty());
}

TEST_F(SmallServicesTest, ResourceLinesAreWrittenOnlyWithTheResourceLogFlag) {
    // Bit 1 is the resource flag; 2 | 4 turns on the other log flags without it, which shows that
    // the loader tests its own bit and not just a value above 0.
    for (const unsigned flags : {0u, 2u | 4u, 1u}) {
        SCOPED_TRACE(flags);
        // A second hub does not replace a living one, so the flags of the last round would stay in
        // force unless the old hub is destroyed and a step run first.
        if (VTManager* old = VTManager::instance.Get()) {
            engine::Destroy(old->gameObject());
            Step();
        }
        log.Clear();
        HubWithLogs(flags);
        // Nothing is registered under this name, yet the summary line is still due, with a count
        // of 0.
        AResourcesManager::LoadDictionary<AudioClip>("Nothing");
        EXPECT_EQ(log.Contains("[GameUtils - Ressource Loader] [Nothing] : 0 AudioClip load !", engine::LogLevel::Info),
                  flags == 1u);
    }
}

TEST_F(SmallServicesTest, TheSoundTablesKeepTheLastClipOfEachName) {
    // Both paths end in "coin", one of them in a subfolder. The clips are named apart from their
    // paths so that the test can tell which one the table kept.
    engine::AssetRegistry<AudioClip>::Register("Sounds/Effects/coin", std::make_shared<AudioClip>("first", std::vector<float>(8)));
    engine::AssetRegistry<AudioClip>::Register("Sounds/Effects/Extra/coin", std::make_shared<AudioClip>("last", std::vector<float>(8)));
    Clip("Sounds/Effects/tap");
    Clip("Sounds/Musics/loop");
    // The tables are read straight after the build, so the clips must be registered before it.
    VTManager& hub = BuildHub();
    const auto* sounds = hub.gameObject().GetComponentInChildren<SoundResourcesManager>(true);
    ASSERT_NE(sounds, nullptr);
    // Three effects were registered, but the two coins share one key, which leaves "coin" and
    // "tap".
    ASSERT_EQ(sounds->effects.size(), 2u);
    EXPECT_EQ(sounds->effects.at("coin")->Name(), "last");
    EXPECT_EQ(sounds->musics.size(), 1u);
    EXPECT_EQ(sounds->musics.count("loop"), 1u);
}

TEST_F(SmallServicesTest, LoadJsonReadsADataAssetOrSaysItIsMissing) {
    HubWithLogs(VTConfig::LogResources);
    const auto config = AResourcesManager::LoadJson<nlohmann::json>("publisher/VTConfig");
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->contains("sdkKey"));
    // A missing asset gives an empty result and a log line instead of an exception, so callers
    // have to test the result before using it.
    EXPECT_FALSE(AResourcesManager::LoadJson<AdJson>("publisher/none"));
    EXPECT_TRUE(log.Contains("[JSON]: publisher/none not found !", engine::LogLevel::Info));
    // video_id is absent from the text and must read as 0 rather than make the conversion throw.
    const AdJson ad = nlohmann::json::parse(R"({"game_key":"k","game_id":3,"name":"Coins"})").get<AdJson>();
    EXPECT_EQ(ad.game_id, 3);
    EXPECT_EQ(ad.video_id, 0);
    EXPECT_EQ(ad.name, "Coins");
}

TEST_F(SmallServicesTest, PlaceholdersRegisterAndDoNothing) {
    VTManager& hub = BuildHub();
    ASSERT_TRUE(hub.pushNotificationManager);
    EXPECT_EQ(hub.pushNotificationManager->GetStatus(), "");
    // No such notification was ever scheduled; the call only has to return without harm.
    hub.pushNotificationManager->DeleteNotification("daily");
    EXPECT_TRUE(VTEditorUtils::debugWindowCustomDatas.empty());
    EXPECT_TRUE(hub.fbManager);
    EXPECT_TRUE(hub.requestManager);
    EXPECT_TRUE(hub.i18nManager);
    EXPECT_TRUE(hub.gdprManager);
    EXPECT_TRUE(hub.vibrationManager);
    EXPECT_TRUE(hub.abTestingManager);
}

TEST_F(SmallServicesTest, ASoundElementSaysWhenItIsGone) {
    int gone = 0;
    engine::GameObject& object = scene().CreateObject("Sound");
    // The counter is captured by reference, and the action must run exactly once for the destroyed
    // object, by the end of the step at the latest.
    object.AddComponent<SoundElement>().onDestroyAction = [&] { ++gone; };
    engine::Destroy(object);
    Step();
    EXPECT_EQ(gone, 1);
}

TEST_F(SmallServicesTest, TheConsentScreenStoresBothChoicesThenCallsBackOnce) {
    VTManager& hub = BuildHub();
    // Switching ads off makes the two answers differ: 0 is expected for ads and 1 for analytics,
    // which was never set and so reads as on. Swapped keys would show.
    hub.dataManager->SetGdprAds(false);
    int closed = 0;
    // With no screen wired there is nobody to wait for, so the present choices are stored and the
    // callback runs before the call returns.
    hub.gdprManager->ShowConsentScreen([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(store().GetInt("GDPR_ADS1"), std::optional<int>(0)) << "the screen presets the stored choice";
    EXPECT_EQ(store().GetInt("GDPR_ANALYTICS1"), std::optional<int>(1));
    hub.gdprManager->Accept(true, false);
    EXPECT_EQ(closed, 1) << "a closed screen answers nothing";
}

TEST_F(SmallServicesTest, OnScreenTheConsentChoicesArePresetFlippedAndStoredOnAccept) {
    engine::Application::SetHeadless(false);
    // The buttons are wired during the build, before the service uses them. Only the ads button
    // gets a label, so the analytics choice is checked through AnalyticsChoice() alone.
    VTManager& hub = BuildHub([](engine::GameObject& root, VTConfig&) {
        auto* gdpr = root.GetComponentInChildren<GdprManager>(true);
        engine::GameObject& screen = root.AddChild("ConsentScreen");
        gdpr->screen = screen;
        gdpr->bAds = screen.AddChild("Ads").AddComponent<engine::Button>();
        gdpr->bAnalytics = screen.AddChild("Analytics").AddComponent<engine::Button>();
        gdpr->bAccept = screen.AddChild("Accept").AddComponent<engine::Button>();
        gdpr->tAds = gdpr->bAds->gameObject().AddComponent<engine::Text>();
    });
    GdprManager& gdpr = *hub.gdprManager;
    EXPECT_FALSE(gdpr.screen->ActiveSelf());
    // Analytics is stored as off while ads is left unset and reads as on, so the presets differ
    // and a mix-up of the two would be seen.
    hub.dataManager->SetGdprAnalytics(false);
    int closed = 0;
    gdpr.ShowConsentScreen([&] { ++closed; });
    EXPECT_TRUE(gdpr.screen->ActiveSelf());
    EXPECT_EQ(closed, 0) << "the player answers first";
    EXPECT_TRUE(gdpr.AdsChoice());
    EXPECT_FALSE(gdpr.AnalyticsChoice());
    EXPECT_EQ(gdpr.tAds->GetText(), "ON");

    // Each click flips the pending choice: ads goes from on to off, analytics from off to on.
    // These stay in the service until Accept is clicked.
    gdpr.bAds->onClick.Raise();
    gdpr.bAnalytics->onClick.Raise();
    EXPECT_EQ(gdpr.tAds->GetText(), "OFF");
    EXPECT_TRUE(store().GetInt("GDPR_ADS1") == std::nullopt) << "nothing is stored before the answer";
    gdpr.bAccept->onClick.Raise();
    // The second click lands on a screen that has already closed and must not run the callback
    // again.
    gdpr.bAccept->onClick.Raise();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(gdpr.screen->ActiveSelf());
    EXPECT_FALSE(hub.dataManager->GetGdprAds());
    EXPECT_TRUE(hub.dataManager->GetGdprAnalytics());
}

TEST_F(SmallServicesTest, TheSampleCarriesTheTestVersionAndItsGroup) {
    VTManager& hub = BuildHub([](engine::GameObject&, VTConfig& config) { config.ABVersion = 2; });
    AbTestingManager& ab = *hub.abTestingManager;
    ab.SetPlayerGroup("Delay90");
    // The sample is the test version, a dash and the group, here 2 and Delay90; GetPlayerGroup()
    // gives back the part after the dash.
    EXPECT_EQ(ab.GetPlayerSample(), "2-Delay90");
    EXPECT_EQ(ab.GetPlayerGroup(), "Delay90");
    EXPECT_TRUE(ab.IsInGroup("Delay90"));
    // "Delay9" is the start of "Delay90", so a comparison by prefix or substring would wrongly
    // accept it.
    EXPECT_FALSE(ab.IsInGroup("Delay9"));
    // Passing no group removes the stored sample altogether, after which the group reads as an
    // empty string.
    ab.SetPlayerGroup(std::nullopt);
    EXPECT_FALSE(hub.dataManager->HasPlayerSample());
    EXPECT_EQ(ab.GetPlayerGroup(), "");
}

TEST_F(SmallServicesTest, AnInstallDrawsItsGroupOnceAndANewTestVersionDrawsAgain) {
    // Evenly among the configured groups: over many installs every group comes up, and nothing else.
    std::set<std::string> seen;
    for (int install = 0; install < 200; ++install) {
        // An empty store makes the next launch count as a new install, which has to draw. With
        // three even groups, the chance that 200 draws miss a given one is (2/3)^200, far too
        // small to make the test flaky.
        store().DeleteAll();
        Launch();
        seen.insert(VTManager::Data()->GetPlayerSample());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"1-Control", "1-Delay90", "1-Delay120"}));

    // A known sample is planted so that staying on it means something: if each launch drew again,
    // it would come up five times running in only 1 of 243 tries.
    store().SetString("VT_PLAYER_SAMPLE1", "1-Delay120");
    for (int launch = 0; launch < 5; ++launch) {
        Launch();
        EXPECT_EQ(VTManager::Data()->GetPlayerSample(), "1-Delay120") << "kept across launches";
    }

    engine::Destroy(VTManager::instance->gameObject());
    Step();
    // The stored sample belongs to version 1, so version 3 has to draw again. A single configured
    // group makes the outcome certain.
    BuildHub([](engine::GameObject&, VTConfig& config) {
        config.ABVersion = 3;
        config.ABGroups = {"Delay90"};
    });
    EXPECT_EQ(VTManager::Data()->GetPlayerSample(), "3-Delay90") << "a new test draws anew";
}

TEST_F(SmallServicesTest, TheSampleGoesWithEveryGameReportedToTheAnalytics) {
    // One group leaves nothing to chance, so the expected sample can be written out in full.
    VTManager& hub = BuildHub([](engine::GameObject&, VTConfig& config) { config.ABGroups = {"Delay120"}; });
    Step();
    hub.OnGameStarted(4);
    hub.OnGameFinished(true, 0.f);
    int reported = 0;
    for (const auto& line : engine::AnalyticsLog::Lines()) {
        const std::string name = line.at("name");
        if (name == "vt_game_started" || name == "vt_game_finished") {
            EXPECT_EQ(line.at("params").at("ab_sample"), "1-Delay120") << name;
            ++reported;
        }
    }
    // Without this count the loop would pass even if neither event had been logged.
    EXPECT_EQ(reported, 2);
}

TEST_F(SmallServicesTest, TheAdvertisingIdIsStoredAndIsNotTheDeviceKey) {
    VTManager& hub = BuildHub();
    Step();
    // Read back through the data manager, so this is the stored id and not one made up for the
    // call.
    const std::string id = hub.dataManager->GetAdvertisingId();
    EXPECT_EQ(id.size(), 16u);
    EXPECT_NE(id, engine::Application::DeviceUniqueIdentifier());
}

} // namespace
} // namespace Vantor
