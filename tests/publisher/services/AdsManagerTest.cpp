/*
 * Drives the ad manager of a freshly built hub against the test ad network and checks what reaches
 * its callers, the log and the store. Each test goes through Start, which fixes the network's
 * timings, builds the hub and steps long enough for first loads; it then requests ads or raises
 * network events and steps time on. Declined requests call back at once and accepted ones after
 * the ad, so calls are counted as well as return values. Tests that start a second hub first
 * destroy the old one, step a frame and reset the ad SDK, while the device store carries over.
 */
#include "platform/core/Application.h"
#include "platform/sdk/AdSdk.h"
#include "platform/sdk/TestAdNetwork.h"
#include "platform/sdk/TestAdScreen.h"
#include "platform/time/Time.h"
#include "publisher/services/AdsManager.h"
#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/SoundManager.h"
#include "publisher/services/VTDataManager.h"
#include "tests/publisher/PublisherFixture.h"

#include <cmath>

namespace publisher_test {
namespace {

using Vantor::AdsManager;
using Vantor::BooleanOverride;

// The hub on the test ad network: fast loads, 2 s interstitials, 3 s rewarded ads.
class AdsManagerTest : public PublisherFixture {
protected:
    // Keys in `network` replace or extend the defaults one by one, so {{"fill", 0}} keeps the
    // short latencies. The default {} is a JSON null, not an object, and is skipped because
    // update() throws on anything but an object.
    AdsManager& Start(nlohmann::json network = {}, const std::function<void(Vantor::VTConfig&)>& configure = {}) {
        nlohmann::json settings{{"latency", 0.1},          {"init-latency", 0.1}, {"interstitial-duration", 2},
                                {"rewarded-duration", 3}, {"skip-after", 1},     {"banner-refresh", 0}};
        if (network.is_object()) {
            settings.update(network);
        }
        // The settings have to go in through this callback, since BuildHub runs it before the
        // hub's components wake. It finishes inside the call, so capturing locals by reference
        // holds.
        Vantor::VTManager& hub = BuildHub([&](engine::GameObject&, Vantor::VTConfig& config) {
            config.testAdNetwork = settings;
            config.InterstitialInterval = 20.f;
            // Runs after the defaults above, so a test can override them as well as change other
            // fields.
            if (configure) {
                configure(config);
            }
        });
        // Covers the 0.1 s initialisation and the 0.1 s load with room to spare. Interval checks
        // have to allow for this half second already being spent.
        StepSeconds(0.5f);
        return *hub.adsManager;
    }
    // Dereferences the pointer unchecked, so call it only after a Start that set the network up.
    engine::TestAdNetwork& Network() { return *engine::AdSdk::TestNetwork(); }

    // Asks for an interstitial; tells whether it was accepted and counts the action's calls.
    bool Request(AdsManager& ads, bool force = false) {
        return ads.ShowInterstitial([this] { ++actions; }, -1.f, force);
    }
    // Grows for declined requests as well as finished ads, so a test reads it together with the
    // returned bool to tell the two apart.
    int actions = 0;
};

TEST_F(AdsManagerTest, FirstRequestIsDeclinedThenTheIntervalRunsOnRealTime) {
    AdsManager& ads = Start();
    // Longer than the 20 s interval, so the decline that follows can only come from the
    // first-request rule.
    StepSeconds(21.f);
    EXPECT_FALSE(Request(ads)) << "the first request of a run is declined";
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(Request(ads));
    EXPECT_EQ(actions, 1) << "the action waits for the ad";
    Step(2);
    EXPECT_TRUE(ads.interstitialVisible());
    // Just past the 2 s interstitial. The ad ends by itself here, without a Close call as in the
    // rewarded test.
    StepSeconds(2.1f);
    EXPECT_FALSE(ads.interstitialVisible());
    EXPECT_EQ(actions, 2);

    // 10 s after it closed: declined; 20 s after, with the game paused meanwhile: accepted.
    StepSeconds(10.f);
    EXPECT_FALSE(Request(ads));
    EXPECT_EQ(actions, 3);
    // With the scale at 0 game time stands still. An interval measured in game time would still
    // have about 10 s left after this wait; on real time 10 + 10.1 s passes the 20 s mark. It also
    // shows that the declined request at 10 s did not restart the count.
    engine::Time::SetTimeScale(0.f);
    StepSeconds(10.1f);
    engine::Time::SetTimeScale(1.f);
    EXPECT_LE(ads.delayInterstitial(), 0.f);
    EXPECT_TRUE(Request(ads));
}

TEST_F(AdsManagerTest, ForceSkipsTheIntervalButNotTheFirstRequestRuleOrReadiness) {
    AdsManager& ads = Start();
    // About 19.5 s remain after the half second in Start. The interval is thus still running
    // during all three requests, and force alone explains why the last one is accepted.
    EXPECT_GT(ads.delayInterstitial(), 19.f);
    EXPECT_FALSE(Request(ads, true)) << "first request";
    EXPECT_FALSE(Request(ads, false)) << "interval";
    EXPECT_TRUE(Request(ads, true));
    // Outlasts the 2 s ad, so the accepted request's action joins the two that ran on the
    // declines: 3 in total.
    StepSeconds(3.f);
    EXPECT_EQ(actions, 3);
}

TEST_F(AdsManagerTest, RewardedAnswersByTheRewardEventAndRestoresTheTimeScaleFirst) {
    engine::Application::SetHeadless(false); // a player closes the ad
    AdsManager& ads = Start();
    struct Case {
        float closeAfter;
        bool earned;
    };
    // The rewarded ad lasts 3 s and can be skipped after 1 s. Closing at 1.5 s is therefore
    // allowed but earns nothing, while 3.2 s is past the end and earns the reward.
    for (const Case& c : {Case{1.5f, false}, Case{3.2f, true}}) {
        // A scale other than 1 tells restoring the previous value apart from resetting to the
        // default.
        engine::Time::SetTimeScale(0.5f);
        std::vector<bool> answers;
        float scaleAtAnswer = -1.f;
        ASSERT_TRUE(ads.ShowRewarded([&](bool earned) {
            answers.push_back(earned);
            // Sampled inside the callback, because a check after the call could not show that the
            // scale was back before the caller got its answer.
            scaleAtAnswer = engine::Time::timeScale();
        }));
        Step();
        EXPECT_TRUE(ads.rewardedVisible());
        EXPECT_EQ(engine::Time::timeScale(), 0.f);
        StepSeconds(c.closeAfter);
        // The ad must still be up even after 3.2 s: outside headless mode it waits for the player.
        // It also keeps the Close below from going through a null pointer.
        ASSERT_NE(Network().Screen(), nullptr);
        Network().Screen()->Close();
        Step(2);
        // Comparing the whole vector catches a second answer as well as a wrong one.
        EXPECT_EQ(answers, std::vector<bool>{c.earned}) << c.closeAfter;
        EXPECT_FLOAT_EQ(scaleAtAnswer, 0.5f);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
        StepSeconds(0.5f); // the next one loads
    }
}

TEST_F(AdsManagerTest, WithNothingLoadedEveryRequestAnswersAtOnce) {
    AdsManager& ads = Start({{"fill", 0}});
    std::vector<bool> answers;
    EXPECT_FALSE(ads.ShowRewarded([&](bool earned) { answers.push_back(earned); }));
    // No frame is stepped between the request and this check, so the callback has to run inside
    // ShowRewarded.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(Request(ads, true));
    // The first-request rule was used up by the line before and force skips the interval, which
    // leaves the missing ad as the reason for this decline.
    EXPECT_FALSE(Request(ads, true)) << "force does not make an ad ready";
    EXPECT_EQ(actions, 2);
}

TEST_F(AdsManagerTest, ADisplayFailureReleasesTheMusicAndTheWaitingCallerOnce) {
    AdsManager& ads = Start({{"fail-display", 1}});
    auto* sound = Vantor::VTManager::instance->soundManager.Get();
    ASSERT_NE(sound, nullptr);
    StepSeconds(21.f);
    EXPECT_FALSE(Request(ads));
    ASSERT_TRUE(Request(ads));
    // The music pauses as soon as the request is accepted, before a frame has tried to display the
    // ad. The failure path therefore has to resume it.
    EXPECT_TRUE(sound->IsMusicPaused());
    Step(3);
    // One call from the declined request and one from the failed display; a third would mean the
    // caller was released twice.
    EXPECT_EQ(actions, 2);
    EXPECT_FALSE(sound->IsMusicPaused());

    StepSeconds(0.5f);
    std::vector<bool> answers;
    // Returns true although the display is going to fail: the request is accepted first, and the
    // failure arrives later as a false answer.
    ASSERT_TRUE(ads.ShowRewarded([&](bool earned) { answers.push_back(earned); }));
    // Longer than the 3 s ad would have lasted, so a late second answer would show up in the
    // vector.
    StepSeconds(5.f);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(sound->IsMusicPaused());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(AdsManagerTest, SmallRevenueIsCarriedPerBucketAcrossARestart) {
    const auto impression = [this] {
        engine::AdInfo ad;
        ad.adUnitIdentifier = "test-rewarded-android";
        ad.adFormat = "REWARDED";
        ad.networkName = "TestNetwork";
        ad.revenue = 0.00004;
        // Raises the paid event directly, so the amount is exact and no ad has to be shown.
        Network().rewarded.revenuePaid.Raise(ad.adUnitIdentifier, ad);
    };
    const auto impressionsLogged = [] {
        std::vector<double> values;
        for (const auto& line : engine::AnalyticsLog::Lines()) {
            if (line.at("name") == "ad_impression") {
                values.push_back(line.at("params").at("value").get<double>());
            }
        }
        return values;
    };
    // Banners earn revenue too, and their impressions would mix with the ones raised here.
    const auto noBanner = [](Vantor::VTConfig& c) { c.UseBanners = false; };
    Start({}, noBanner);
    // Two impressions add up to 0.00008, still too small to report. The third, in the next run,
    // brings the carried sum to 0.00012, which is logged as a single event.
    impression();
    impression();
    EXPECT_TRUE(impressionsLogged().empty());

    // A new run of the app on the same store.
    engine::Destroy(Vantor::VTManager::instance->gameObject());
    Step();
    engine::AdSdk::Reset();
    Start({}, noBanner);
    impression();
    const auto values = impressionsLogged();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 0.00012, 1e-12);
    // Reporting empties the bucket; otherwise the same revenue would be counted again with the
    // next impression.
    EXPECT_TRUE(Vantor::VTManager::instance->adsManager->TooSmallRevenues().empty());
}

// Another tool may have edited the carried amounts: a negative one would keep its bucket below the
// threshold for good, so only amounts too small to report are taken back.
TEST_F(AdsManagerTest, OnlyCarriedAmountsTooSmallToReportAreTakenBack) {
    const auto impression = [this] {
        engine::AdInfo ad;
        ad.adUnitIdentifier = "test-rewarded-android";
        ad.adFormat = "REWARDED";
        ad.networkName = "TestNetwork";
        ad.revenue = 0.00004;
        Network().rewarded.revenuePaid.Raise(ad.adUnitIdentifier, ad);
    };
    const auto noBanner = [](Vantor::VTConfig& c) { c.UseBanners = false; };
    Start({}, noBanner);
    impression();
    ASSERT_EQ(Vantor::VTManager::instance->adsManager->TooSmallRevenues().size(), 1u);
    // Reads the bucket's name from the manager, so the edited store entry below matches the key
    // that later impressions use.
    const std::string bucket = Vantor::VTManager::instance->adsManager->TooSmallRevenues().begin()->first;

    engine::Destroy(Vantor::VTManager::instance->gameObject());
    Step();
    engine::AdSdk::Reset();
    // Written after the old hub is gone and before the new one reads it. Of the three amounts,
    // -1.0 is negative and 1e300 far too large, so just 0.00003 may survive.
    store().SetString("TALLOW_REVENUE1", nlohmann::json{{bucket, -1.0}, {"kept", 0.00003}, {"huge", 1e300}}.dump());
    engine::test::LogCapture log;
    AdsManager& ads = Start({}, noBanner);
    EXPECT_EQ(ads.TooSmallRevenues(), (std::map<std::string, double>{{"kept", 0.00003}}));
    EXPECT_TRUE(log.Contains(bucket, engine::LogLevel::Warning));
    EXPECT_EQ(nlohmann::json::parse(store().GetString("TALLOW_REVENUE1").value_or("")), nlohmann::json({{"kept", 0.00003}}))
        << "the store holds what is used";

    engine::AnalyticsLog::Clear();
    // Three times 0.00004 makes 0.00012, enough for one report if the bucket restarted from zero.
    // From -1.0 it would stay far below the threshold.
    impression();
    impression();
    impression();
    EXPECT_EQ(Count("events", "ad_impression"), 1) << "the bucket reports again";
}

// Every banner refresh pays; the session keeps the newest records, the log has them all.
TEST_F(AdsManagerTest, TheSessionKeepsTheNewestRevenueRecords) {
    Start({}, [](Vantor::VTConfig& c) { c.UseBanners = false; });
    Vantor::AnalyticsManager& analytics = *Vantor::VTManager::instance->analyticsManager;
    // Five more than are kept. If 100 were kept, ids 0 to 104 would go in, 0 to 4 would drop out,
    // and the list would run from 5 to 104.
    const std::size_t count = Vantor::AnalyticsManager::KeptRecords + 5;
    for (std::size_t i = 0; i < count; ++i) {
        Vantor::AdRevenueRecord record;
        record.creative_id = std::to_string(i);
        analytics.AddAdRevenueRecord("ads_banner", record);
    }
    const auto& banners = analytics.CurrentSession().ads_banner;
    ASSERT_EQ(banners.size(), Vantor::AnalyticsManager::KeptRecords);
    EXPECT_EQ(banners.front().creative_id, "5");
    EXPECT_EQ(banners.back().creative_id, std::to_string(count - 1));
}

TEST_F(AdsManagerTest, BannerBackdropFollowsTheOverrideRule) {
    struct Case {
        bool configured;
        BooleanOverride value;
        bool transparent;
    };
    // True and False win over the configuration, and NoOverride falls back to it. The six cases
    // are every combination of the two inputs.
    for (const Case& c : {Case{false, BooleanOverride::True, true}, Case{false, BooleanOverride::NoOverride, false},
                          Case{false, BooleanOverride::False, false}, Case{true, BooleanOverride::NoOverride, true},
                          Case{true, BooleanOverride::False, false}, Case{true, BooleanOverride::True, true}}) {
        if (Vantor::VTManager* old = Vantor::VTManager::instance.Get()) {
            engine::Destroy(old->gameObject());
            Step();
            engine::AdSdk::Reset();
        }
        AdsManager& ads = Start({}, [&](Vantor::VTConfig& config) { config.TransparentBannerBackground = c.configured; });
        EXPECT_EQ(ads.iBanner->Color().a, c.configured ? 0.f : 1.f) << "set-up reads the configuration alone";
        EXPECT_TRUE(ads.iBanner->gameObject().ActiveSelf()) << "the banner is shown, and its backdrop";
        ads.SetBannerTransparencyOverride(c.value);
        EXPECT_EQ(ads.iBanner->Color().a, c.transparent ? 0.f : 1.f) << c.configured << int(c.value);
        ads.HideBanner(true);
        EXPECT_FALSE(ads.iBanner->gameObject().ActiveSelf());
    }
}

TEST_F(AdsManagerTest, WithoutAdUnitsNothingStartsAndEveryRequestIsDeclined) {
    AdsManager& ads = Start({}, [](Vantor::VTConfig& c) {
        c.AndroidInterstitial.clear();
        c.AndroidRewarded.clear();
        c.AndroidBanner.clear();
    });
    EXPECT_TRUE(log.Contains("[GameUtils][CONFIG][Ads] not init", engine::LogLevel::Warning));
    // The network pointer may be null when nothing was started, so it is tested before use.
    EXPECT_FALSE(engine::AdSdk::TestNetwork() && engine::AdSdk::TestNetwork()->IsInitialized());
    EXPECT_FALSE(Request(ads));
    EXPECT_FALSE(Request(ads));
    EXPECT_EQ(actions, 2);
}

TEST_F(AdsManagerTest, FirstLoadsCarryTheHeaderBidAndTheKeyIsNeverLogged) {
    Start();
    EXPECT_TRUE(Network().HasSdkKey());
    EXPECT_TRUE(Network().ExtraParameter("test-interstitial-android", engine::AdMediation::BidResponseParameter)
                    .starts_with("bid:video:test-bidder-interstitial:320x480"));
    EXPECT_TRUE(Network().ExtraParameter("test-banner-android", engine::AdMediation::BidResponseParameter)
                    .starts_with("bid:banner:test-bidder-banner:320x50"));
    const std::string key = Vantor::VTManager::instance->vtConfig().sdkKey;
    // Scans what has been logged since the capture began, which includes the hub's start-up, where
    // the key is handed to the network.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
    }
}

} // namespace
} // namespace publisher_test

namespace publisher_test {
namespace {

TEST_F(AdsManagerTest, AChangedAdConsentReachesTheNetworkAtOnceAndItsRequestsSaySo) {
    AdsManager& ads = Start();
    ASSERT_TRUE(Network().HasUserConsent());
    ASSERT_FALSE(Network().RequestLog().empty());
    EXPECT_TRUE(Network().RequestLog().back().personalised);

    Vantor::VTManager::Data()->SetGdprAds(false);
    EXPECT_FALSE(Network().HasUserConsent()) << "no wait for the consent screen to close";
    ads.LoadInterstitial();
    // Confirms that the newest log entry is the request just made, so the consent flag below is
    // not read from an older one.
    EXPECT_EQ(Network().RequestLog().back().adUnit, ads.GetInterstitialKey());
    EXPECT_FALSE(Network().RequestLog().back().personalised);

    Vantor::VTManager::Data()->SetGdprAds(true);
    ads.LoadRewardedAd();
    EXPECT_TRUE(Network().RequestLog().back().personalised);
}

TEST_F(AdsManagerTest, WhileOfflineLoadsFailAndTheRetriesFillOnceTheNetworkIsBack) {
    // Set before Start so that even the first loads fail.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    AdsManager& ads = Start();
    StepSeconds(5.f);
    EXPECT_FALSE(ads.IsRewardBasedVideo());
    const auto units = Network().Units();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(units.empty());
    for (const auto& unit : units) {
        EXPECT_EQ(unit.fills, 0) << unit.id;
        EXPECT_NE(unit.lastError.find("no internet connection"), std::string::npos) << unit.id;
    }
    EXPECT_TRUE(Network().Impressions().empty()) << "not even the banner pays offline";

    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Even if a load failed just before the connection returned, the 2 s retry delay plus 0.1 s
    // latency fits in this wait.
    StepSeconds(2.5f);
    EXPECT_TRUE(ads.IsRewardBasedVideo()) << "the 2 s retry after a failure fills";
}

} // namespace
} // namespace publisher_test
