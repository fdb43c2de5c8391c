/*
 * Runs the simulated ad network on stepped frames and checks which events it raises, in which
 * order and after how long. The fixture subscribes to the events of all three ad formats and turns
 * each into a short text, so a test sets options, loads or shows an ad, steps time and compares
 * the list. A full-screen ad must be loaded before it is shown, and both answers arrive on a later
 * frame. The same settings also steer the header bidder and the debugging screen, which have tests
 * of their own near the end.
 */
#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/AdSdk.h"
#include "platform/sdk/TestAdBanner.h"
#include "platform/sdk/TestAdDebugScreen.h"
#include "platform/sdk/TestAdNetwork.h"
#include "platform/sdk/TestAdScreen.h"
#include "platform/sdk/TestHeaderBidder.h"
#include "platform/time/Time.h"
#include "tests/support/SceneFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <string>
#include <vector>

namespace engine::test {
namespace {

// These ids come back in the recorded texts, so the literals in the tests, such as "loaded
// inter-unit", have to change with them.
constexpr const char* kInter = "inter-unit";
constexpr const char* kReward = "reward-unit";

// Records every event of the network, in order, as short texts.
class AdNetworkTest : public SceneFixture {
protected:
    // Mediation() is called for its effect alone, before TestNetwork() is asked for the pointer
    // that the subscriptions below dereference.
    AdNetworkTest() {
        AdSdk::Mediation();
        network = AdSdk::TestNetwork();
        // One set of handlers serves the three formats, and the unit id in the text tells them
        // apart. The loop variable hides the member vector of the same name here, but Record still
        // appends to the member.
        for (auto* events : {&network->interstitial, &network->rewarded, &network->banner}) {
            subs.push_back(events->loaded.Add([this](const std::string& u, const AdInfo&) { Record("loaded", u); }));
            // An empty answer and a broken load arrive through the same event; only the error code
            // separates them.
            subs.push_back(events->loadFailed.Add([this](const std::string& u, const AdError& e) {
                Record(e.code == AdErrorCode::NoFill ? "no-fill" : "load-failed", u);
            }));
            subs.push_back(events->displayFailed.Add(
                [this](const std::string& u, const AdError&, const AdInfo&) { Record("display-failed", u); }));
            subs.push_back(events->displayed.Add([this](const std::string& u, const AdInfo&) { Record("displayed", u); }));
            subs.push_back(events->hidden.Add([this](const std::string& u, const AdInfo&) { Record("hidden", u); }));
            // The paid ad's details are copied, so a test can still check them after the ad is
            // gone.
            subs.push_back(events->revenuePaid.Add([this](const std::string& u, const AdInfo& ad) {
                Record("revenue", u);
                lastPaid = ad;
            }));
        }
        subs.push_back(network->rewardReceived.Add([this](const std::string& u, const AdInfo&) { Record("reward", u); }));
        // Starting belongs to no unit, so the empty id makes Record write the bare word
        // "initialized".
        subs.push_back(network->initialized.Add([this](const SdkConfiguration&) { Record("initialized", ""); }));
    }

    // Joins event and unit with one space: "loaded" and "inter-unit" give "loaded inter-unit",
    // while an empty unit leaves no trailing space.
    void Record(const char* what, const std::string& unit) {
        events.push_back(unit.empty() ? std::string(what) : std::string(what) + " " + unit);
    }

    // Starts the network and drops the "initialized" record, so a test begins with an empty list.
    // The 0.25 s step covers the default text's init-latency of 0.2; a caller's own text replaces
    // that default whole, and the start delay then in force must still fit in the step. A failed
    // assertion here leaves only this helper, not the calling test.
    void Start(const char* options = "latency=0.5,init-latency=0.2") {
        network->Settings().ApplyOptions(options);
        network->InitializeSdk();
        StepSeconds(0.25f);
        ASSERT_TRUE(network->IsInitialized());
        events.clear();
    }

    // Borrowed from AdSdk; the fixture never deletes it.
    TestAdNetwork* network = nullptr;
    std::vector<std::string> events;
    AdInfo lastPaid;
    // Declared last and so destroyed first, before the list and the paid ad that the handlers
    // write to.
    std::vector<Subscription> subs;
};

// A good list sets several values at once, with a space allowed after a comma. A bad one must
// throw, and the message must name the part at fault.
TEST(TestAdSettingsTest, ParsesListsAndNamesTheFaultyPart) {
    TestAdSettings s;
    s.ApplyOptions("fill=0.8, fail-display=0.1,latency=2,country=DE,consent=applies,revenue-banner=0.00004");
    EXPECT_FLOAT_EQ(s.fill, 0.8f);
    EXPECT_FLOAT_EQ(s.failDisplay, 0.1f);
    EXPECT_FLOAT_EQ(s.latency, 2.f);
    EXPECT_EQ(s.country, "DE");
    EXPECT_EQ(s.consent, ConsentDialogState::Applies);
    EXPECT_DOUBLE_EQ(s.revenueBanner, 0.00004);

    struct Case {
        const char* list;
        const char* mentions;
    };
    // The cases cover a value out of range, text that is no number, digits followed by rubbish, a
    // misspelt name, a missing "=" and empty parts. An empty list counts as one empty part and is
    // refused too.
    for (const Case& c : std::vector<Case>{{"fill=1.5", "fill"},
                                           {"fill=abc", "fill"},
                                           {"fill=", "fill"},
                                           {"fill=0.5x", "fill"},
                                           {"latency=-1", "latency"},
                                           {"filll=1", "unknown setting \"filll\""},
                                           {"fill", "name=value"},
                                           {"fill=1,,", "name=value"},
                                           {"", "name=value"},
                                           {"country=usa", "country"},
                                           {"consent=maybe", "consent"}}) {
        // Fresh settings for each case, so nothing an earlier list set before failing can carry
        // over.
        TestAdSettings t;
        try {
            t.ApplyOptions(c.list);
            ADD_FAILURE() << "accepted: " << c.list;
        } catch (const TestAdSettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << c.list << ": " << e.what();
        }
    }
}

TEST(TestAdSettingsTest, ReadsTheConfigurationObjectWithItsName) {
    TestAdSettings s;
    // The whole number 4 must be accepted for a fractional setting. The second argument only says
    // where the object came from, for use in errors.
    s.ApplyJson(nlohmann::json{{"fill", 0.25}, {"country", "FR"}, {"rewarded-duration", 4}}, "VTConfig.json: testAdNetwork");
    EXPECT_FLOAT_EQ(s.fill, 0.25f);
    EXPECT_EQ(s.country, "FR");
    EXPECT_FLOAT_EQ(s.rewardedDuration, 4.f);
    try {
        // A boolean must be refused, not read as 1, and the error joins the given name and the key
        // with a dot.
        s.ApplyJson(nlohmann::json{{"fill", true}}, "VTConfig.json: testAdNetwork");
        ADD_FAILURE();
    } catch (const TestAdSettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("VTConfig.json: testAdNetwork.fill"), std::string::npos) << e.what();
    }
}

// Does not use Start, which would step 0.25 s by itself and clear the very event checked here.
// With a delay of 0.5 s the network is still down at 0.4 and up at 0.6.
TEST_F(AdNetworkTest, StartsAfterItsLatencyWithTheConfiguredCountryAndConsent) {
    network->Settings().ApplyOptions("init-latency=0.5,country=DE,consent=applies");
    network->InitializeSdk();
    StepSeconds(0.4f);
    EXPECT_FALSE(network->IsInitialized());
    StepSeconds(0.2f);
    ASSERT_TRUE(network->IsInitialized());
    EXPECT_EQ(events, std::vector<std::string>{"initialized"});
    EXPECT_EQ(network->GetSdkConfiguration().countryCode, "DE");
    EXPECT_EQ(network->GetSdkConfiguration().consentDialogState, ConsentDialogState::Applies);
}

// With a latency of 0.5 s nothing may arrive by 0.45 s, and exactly one answer must be there by
// 0.55 s.
TEST_F(AdNetworkTest, LoadsAnswerAfterTheLatencyByFillAndInjectedFailure) {
    struct Case {
        const char* options;
        const char* answer;
    };
    for (const Case& c : std::vector<Case>{{"fill=1,fail-load=0", "loaded inter-unit"},
                                           {"fill=0,fail-load=0", "no-fill inter-unit"},
                                           {"fill=1,fail-load=1", "load-failed inter-unit"}}) {
        network->Settings().ApplyOptions(c.options);
        // Only the first round starts the network. The later rounds rely on the latency set then,
        // because applying a list leaves the settings it does not name as they were.
        if (!network->IsInitialized()) {
            Start();
        }
        events.clear();
        network->LoadInterstitial(kInter);
        StepSeconds(0.45f);
        EXPECT_TRUE(events.empty()) << c.options;
        StepSeconds(0.1f);
        EXPECT_EQ(events, std::vector<std::string>{c.answer}) << c.options;
        // The first round leaves a loaded ad that is never shown, so the two failing rounds also
        // check that a new load's failure leaves the unit not ready.
        EXPECT_EQ(network->IsInterstitialReady(kInter), std::string(c.answer).starts_with("loaded")) << c.options;
    }
}

// At a rate of 0.5, 400 loads should fill about 200 times. The limits of 160 and 240 lie four
// standard deviations of 10 away, so independent draws will hardly ever fail by chance.
TEST_F(AdNetworkTest, FillRateHoldsOverManyLoads) {
    Start("fill=0.5,latency=0");
    int filled = 0;
    const int loads = 400;
    for (int i = 0; i < loads; ++i) {
        events.clear();
        network->LoadRewardedAd(kReward);
        // With zero latency a single frame is enough for the answer.
        Step();
        // No ad is shown in between, so an earlier fill must give way to the newest answer;
        // otherwise the count would run far above half.
        filled += network->IsRewardedAdReady(kReward) ? 1 : 0;
    }
    EXPECT_GT(filled, loads * 40 / 100);
    EXPECT_LT(filled, loads * 60 / 100);
}

TEST_F(AdNetworkTest, RewardedAdPaysAndRewardsOnlyWhenPlayedToItsEnd) {
    Start("rewarded-duration=3,skip-after=1,revenue-rewarded=0.02,network=Bidco");
    network->LoadRewardedAd(kReward);
    // The options name no latency, so the value already in the settings has to run out within 0.6
    // s.
    StepSeconds(0.6f);
    events.clear();
    network->ShowRewardedAd(kReward);
    EXPECT_TRUE(events.empty()) << "answers come on a later frame";
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"displayed reward-unit", "revenue reward-unit"}));
    EXPECT_EQ(lastPaid.adFormat, "REWARDED");
    EXPECT_EQ(lastPaid.networkName, "Bidco");
    EXPECT_DOUBLE_EQ(lastPaid.revenue, 0.02);
    EXPECT_FALSE(lastPaid.creativeIdentifier.empty());
    ASSERT_NE(network->Screen(), nullptr);
    EXPECT_FALSE(network->IsRewardedAdReady(kReward)) << "a shown ad is used up";

    // Game time is frozen by the caller; the ad's clock is real time.
    Time::SetTimeScale(0.f);
    // Passes the 3 s duration while the time scale is zero; an ad running on game time would never
    // end. The reward must come before the ad is hidden.
    StepSeconds(3.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed reward-unit", "revenue reward-unit", "reward reward-unit",
                                                "hidden reward-unit"}))
        << "headless: it closes itself at its end";
    EXPECT_EQ(network->Screen(), nullptr);
}

TEST_F(AdNetworkTest, ClosingARewardedAdEarlyEarnsNothingAndAnInterstitialNeverRewards) {
    // Without this the ad would close itself at its end, and neither the early close nor the wait
    // for the button could be tested.
    Application::SetHeadless(false);
    Start("rewarded-duration=5,interstitial-duration=2,skip-after=1");
    network->LoadRewardedAd(kReward);
    network->LoadInterstitial(kInter);
    StepSeconds(0.6f);
    network->ShowRewardedAd(kReward);
    Step();
    TestAdScreen* screen = network->Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->CanClose());
    EXPECT_FALSE(screen->CloseButton()->gameObject().ActiveSelf());
    // Skipping is allowed after 1 s, so the button is there at about 1.1 s, well before the 5 s at
    // which the reward would be earned.
    StepSeconds(1.1f);
    ASSERT_TRUE(screen->CanClose());
    EXPECT_TRUE(screen->CloseButton()->gameObject().ActiveSelf());
    screen->CloseButton()->onClick.Raise();
    Step(2);
    EXPECT_EQ(events.back(), "hidden reward-unit");
    EXPECT_EQ(std::count(events.begin(), events.end(), "reward reward-unit"), 0);

    events.clear();
    network->ShowInterstitial(kInter);
    // Five times the ad's 2 s duration: it must neither close by itself nor raise a reward, which
    // the exact list below would reveal.
    StepSeconds(10.f);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed inter-unit", "revenue inter-unit"}))
        << "in a window an ad waits for its close button";
    network->Screen()->Close();
    Step();
    EXPECT_EQ(events.back(), "hidden inter-unit");
}

TEST_F(AdNetworkTest, InjectedDisplayFailureShowsNothing) {
    Start("fail-display=1");
    network->LoadInterstitial(kInter);
    StepSeconds(0.6f);
    events.clear();
    network->ShowInterstitial(kInter);
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"display-failed inter-unit"});
    EXPECT_EQ(network->Screen(), nullptr);
    // A show that fails uses up the loaded ad just as a successful one does, so a caller has to
    // load again.
    EXPECT_FALSE(network->IsInterstitialReady(kInter));

    events.clear();
    network->ShowRewardedAd(kReward);
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"display-failed reward-unit"}) << "nothing loaded";
}

// The press and its release both happen under the ad, and the game must see neither, nor a held
// button in between.
TEST_F(AdNetworkTest, TheGameReadsNoPointerWhileAnAdCoversIt) {
    Start("interstitial-duration=1");
    network->LoadInterstitial(kInter);
    StepSeconds(0.6f);
    network->ShowInterstitial(kInter);
    Step();
    ASSERT_NE(network->Screen(), nullptr);
    Input::PushDown({100.f, 100.f});
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::PushUp({100.f, 100.f});
    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // Headless, the 1 s ad closes itself in this time, after which a new press has to reach the
    // game again.
    StepSeconds(1.f);
    ASSERT_EQ(network->Screen(), nullptr);
    Input::PushDown({100.f, 100.f});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(AdNetworkTest, BannerPaysEachImpressionWhileShown) {
    Start("banner-refresh=10,revenue-banner=0.00004");
    // Creating the banner also loads it; no load call is needed, and nothing is shown or paid yet.
    network->CreateBanner("banner-unit");
    network->SetBannerPlacement("banner-unit", "MY_BANNER_PLACEMENT");
    StepSeconds(0.6f);
    EXPECT_EQ(events, std::vector<std::string>{"loaded banner-unit"}) << "hidden: no impression yet";
    network->ShowBanner("banner-unit");
    // Checked without a step: unlike a full-screen ad, showing a loaded banner pays within the
    // call.
    EXPECT_EQ(events.back(), "revenue banner-unit");
    EXPECT_EQ(lastPaid.placement, "MY_BANNER_PLACEMENT");
    ASSERT_NE(network->Banner(), nullptr);
    EXPECT_TRUE(network->Banner()->gameObject().ActiveSelf());
    // Passes the 10 s refresh once, so the total is the first impression plus one more.
    StepSeconds(10.5f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "revenue banner-unit"), 2) << "the refresh is a new impression";
    network->HideBanner("banner-unit");
    // Hiding keeps the banner object and only deactivates it.
    EXPECT_FALSE(network->Banner()->gameObject().ActiveSelf());
}

TEST_F(AdNetworkTest, TheDebuggingScreenShowsTheNetworkItsUnitsAndImpressionsAndDrivesEachFormat) {
    Start("latency=0.2,country=FR,fail-load=0,fill=1,rewarded-duration=1,skip-after=0");
    network->SetHasUserConsent(false);
    network->LoadInterstitial(kInter);
    network->LoadRewardedAd(kReward);
    network->CreateBanner("banner-unit");
    StepSeconds(0.3f);
    network->ShowMediationDebugger();
    // The second call is deliberate: it must not open another screen on top of the first.
    network->ShowMediationDebugger();
    TestAdDebugScreen* screen = network->DebugScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SceneManager::PersistentScene().FindObjectsOfType<TestAdDebugScreen>(true).size(), 1u) << "one at a time";
    EXPECT_TRUE(Input::GameInputSuspended());
    const std::string state = screen->StateText();
    for (const char* part : {"Started: yes", "refused (non-personalised ads)", "Country: FR", "Network: online"}) {
        EXPECT_NE(state.find(part), std::string::npos) << part << " in " << state;
    }
    // One load and one fill are listed for the interstitial requested before the screen was
    // opened.
    EXPECT_NE(screen->UnitsText().find("INTER  inter-unit\n    ready · loads 1 · fills 1 · last error: none"),
              std::string::npos)
        << screen->UnitsText();
    EXPECT_EQ(screen->ImpressionsText(), "No paid impression yet.");

    // Its buttons drive the units: a rewarded ad played to its end pays, and the list shows it.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    // Offline, the new load has to fail and leave its reason in the unit's text, while the
    // rewarded ad loaded earlier can still be shown.
    screen->ActionButton(TestAdDebugScreen::Action::LoadInterstitial)->onClick.Raise();
    screen->ActionButton(TestAdDebugScreen::Action::ShowRewarded)->onClick.Raise();
    Step(2);
    ASSERT_NE(network->Screen(), nullptr);
    StepSeconds(1.5f); // headless, the ad closes itself at its end
    ASSERT_EQ(network->Screen(), nullptr);
    EXPECT_NE(screen->StateText().find("Network: offline"), std::string::npos);
    EXPECT_NE(screen->UnitsText().find("no internet connection"), std::string::npos) << screen->UnitsText();
    EXPECT_NE(screen->ImpressionsText().find("REWARDED  TestNetwork  $0.015000"), std::string::npos)
        << screen->ImpressionsText();
    // The ad and the debugging screen both hold game input back, so the end of one must not
    // release it for the other.
    EXPECT_TRUE(Input::GameInputSuspended()) << "the ad gave input back, the screen is still up";
    // The banner was created but never shown, so the first toggle shows it.
    screen->ActionButton(TestAdDebugScreen::Action::ToggleBanner)->onClick.Raise();
    EXPECT_TRUE(network->IsBannerShown("banner-unit"));

    screen->CloseButton()->onClick.Raise();
    Step();
    EXPECT_EQ(network->DebugScreen(), nullptr);
    EXPECT_FALSE(Input::GameInputSuspended());
}

// Consent is noted when the request goes out. Changing it afterwards must not alter the entry
// already in the log, whose oldest request comes first.
TEST_F(AdNetworkTest, RequestsRememberTheConsentTheyWentOutWith) {
    Start("latency=0.1");
    network->SetHasUserConsent(true);
    network->LoadInterstitial(kInter);
    network->SetHasUserConsent(false);
    network->LoadRewardedAd(kReward);
    ASSERT_EQ(network->RequestLog().size(), 2u);
    EXPECT_TRUE(network->RequestLog()[0].personalised);
    EXPECT_EQ(network->RequestLog()[1].adUnit, kReward);
    EXPECT_EQ(network->RequestLog()[1].format, "REWARDED");
    EXPECT_FALSE(network->RequestLog()[1].personalised);
    // Each pass waits 0.2 s, longer than the 0.1 s latency, so the previous load is answered
    // before the next. With the first two that makes 102 requests, enough to fill the log to its
    // limit.
    for (int i = 0; i < 100; ++i) {
        StepSeconds(0.2f);
        network->LoadInterstitial(kInter);
    }
    EXPECT_EQ(network->RequestLog().size(), TestAdNetwork::RequestLogSize) << "the log keeps the latest only";
}

TEST_F(AdNetworkTest, HeaderBidderAnswersAfterTheLatencyOrFailsWhenTold) {
    Start("latency=0.5");
    HeaderBidder& bidder = AdSdk::Bidder();
    bidder.Initialize("app-id");
    for (const char* failBid : {"0", "1"}) {
        // The bidder has no switch of its own here; it follows the network's settings, latency
        // included.
        network->Settings().Set("fail-bid", failBid);
        std::vector<std::string> answers;
        auto request = bidder.CreateRequest(HeaderBidder::Kind::Video, "slot", 320, 480);
        // The callbacks write to this round's list by reference, so they must not run after the
        // round ends. Exactly one of them may answer.
        request->Load([&](const std::string& r) { answers.push_back("bid " + r); },
                      [&](const std::string& e) { answers.push_back("error " + e); });
        StepSeconds(0.45f);
        EXPECT_TRUE(answers.empty());
        StepSeconds(0.1f);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_TRUE(answers[0].starts_with(std::string(failBid) == "0" ? "bid" : "error")) << answers[0];
        // A bid and an error must both name the requested size.
        EXPECT_NE(answers[0].find("320x480"), std::string::npos);
    }
}

} // namespace
} // namespace engine::test
