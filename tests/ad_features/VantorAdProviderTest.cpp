/*
 * Checks the ad gateway against a test network: how often and with what answer a reward handler is
 * called, when interstitials are requested, which provider becomes the shared instance, and what
 * the developer label prints for a player's group. Timing is measured in engine time by stepping
 * frames and collecting the moments at which interstitials appear. The ads have to be started
 * before a provider is created, and interstitial checks begin only after a level start.
 */
#include "ad_features/VantorAbManager.h"
#include "platform/core/Application.h"
#include "platform/sdk/AdSdk.h"
#include "platform/sdk/TestAdNetwork.h"
#include "platform/sdk/TestAdScreen.h"
#include "platform/ui/Text.h"
#include "publisher/services/AbTestingManager.h"
#include "tests/ad_features/AdFeaturesFixture.h"

#include <gmock/gmock.h>

#include <optional>

namespace ad_features_test {
namespace {

using ::testing::IsEmpty;

class VantorAdProviderTest : public AdFeaturesFixture {};

TEST_F(VantorAdProviderTest, TheHandlerRunsOnceWithWhetherTheRewardWasEarned) {
    engine::Application::SetHeadless(false); // the player closes the ad
    StartAds();
    Vantor::VantorAdProvider& provider = CreateProvider();
    auto& network = *engine::AdSdk::TestNetwork();
    struct Case {
        float closeAfter;
        bool earned;
    };
    // The two closing times lie on either side of the moment at which the reward is earned: 0.4 s
    // is too early, 1.3 s is late enough.
    for (const Case& c : {Case{0.4f, false}, Case{1.3f, true}}) {
        std::vector<bool> answers;
        // Answers are collected in a list rather than a single flag, so that a second call of the
        // handler would show up as an extra entry.
        provider.ShowReward([&](bool earned) { answers.push_back(earned); });
        StepSeconds(c.closeAfter);
        ASSERT_NE(network.Screen(), nullptr);
        network.Screen()->Close();
        Step(2);
        EXPECT_EQ(answers, std::vector<bool>{c.earned}) << "closed after " << c.closeAfter << " s";

        // Straight after the close the next ad is still loading: an answer at once, and only one.
        answers.clear();
        provider.ShowReward([&](bool earned) { answers.push_back(earned); });
        EXPECT_EQ(answers, std::vector<bool>{false});
        // Proves that the ad which finishes loading later does not answer the refused request
        // again. The second also leaves an ad ready for the next case.
        StepSeconds(1.f);
        EXPECT_EQ(answers, std::vector<bool>{false});
    }
}

TEST_F(VantorAdProviderTest, ChecksStartAtTheFirstTriggerPointAndWaitTheIntervalAfterAReward) {
    StartAds({}, 5.f);
    Ads().delayInterstitialOverride = 0.f; // every accepted check shows an interstitial
    Vantor::VantorAdProvider& provider = CreateProvider(3.f);

    // Before any level start a reward still works, but no checks follow it.
    int rewards = 0;
    provider.ShowReward([&](bool earned) { rewards += earned ? 1 : 0; });
    // Twelve seconds is longer than the 10 s that the first interstitial takes after a level start
    // further down, so an empty list means that no checks are running.
    EXPECT_THAT(InterstitialsDuring(12.f), IsEmpty());
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(provider.IsInterstitialActive());

    // Trigger 3 s after the start; as a reward came first, the first check waits the 5 s restart wait
    // and is the run's declined first request; then one every 2 s.
    const float start = engine::Time::time();
    provider.LevelStart(CurrentLevel());
    // The first one comes 3 + 5 + 2 = 10 s after the start, the last 2 s being the declined
    // request. The next follows at 12 s, and a third at 14 s would fall outside the window of 13
    // s, hence exactly two.
    std::vector<float> shown = InterstitialsDuring(13.f);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NEAR(shown[0] - start, 10.f, 0.1f);
    EXPECT_NEAR(shown[1] - shown[0], 2.f, 0.1f);

    // While the rewarded ad is up no interstitial is asked for; after its answer the first request
    // waits the configured 5 s, then every 2 s again.
    for (int guard = 0; Ads().interstitialVisible() && guard < 1000; ++guard) {
        Step();
    }
    Step(2);
    // A negative time marks a handler that has not run; the assertion below stops the test before
    // the gaps are measured from it.
    float answeredAt = -1.f;
    provider.ShowReward([&](bool) { answeredAt = engine::Time::time(); });
    shown = InterstitialsDuring(10.f);
    ASSERT_GE(answeredAt, 0.f);
    ASSERT_GE(shown.size(), 3u);
    // The gap is 5 s and not 5 + 2, because the declined first request was already used up earlier
    // in this run.
    EXPECT_NEAR(shown[0] - answeredAt, 5.f, 0.1f);
    EXPECT_NEAR(shown[1] - shown[0], 2.f, 0.1f);
    EXPECT_NEAR(shown[2] - shown[1], 2.f, 0.1f);
    EXPECT_TRUE(provider.interstitialIsShow());
}

TEST_F(VantorAdProviderTest, LevelStartsKeepOneCheckRoutine) {
    StartAds({}, 5.f);
    Ads().delayInterstitialOverride = 0.f;
    Vantor::VantorAdProvider& provider = CreateProvider(0.f);
    // Four starts half a second apart. If each left its own routine running, interstitials would
    // come at gaps of about 0.5 s instead of the steady 2 s checked below.
    for (int level = 1; level <= 4; ++level) {
        provider.LevelStart(CurrentLevel());
        StepSeconds(0.5f);
    }
    const std::vector<float> shown = InterstitialsDuring(8.f);
    ASSERT_GE(shown.size(), 3u);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_NEAR(shown[i] - shown[i - 1], 2.f, 0.1f);
    }
}

TEST_F(VantorAdProviderTest, OnlyTheFirstProviderIsTheGateway) {
    StartAds();
    Vantor::VantorAdProvider& first = CreateProvider();
    Vantor::VantorAdProvider& second = CreateProvider();
    // The second provider is created normally but does not take over the shared instance.
    EXPECT_EQ(Vantor::VantorAdProvider::instance.Get(), &first);
    EXPECT_NE(&first, &second);
}

TEST_F(VantorAdProviderTest, TheDeveloperLabelShowsThePlayersGroup) {
    StartAds();
    struct Case {
        std::optional<const char*> group;
        const char* text;
    };
    // A group without a row, such as Weekend, and a player without a group both fall back to the
    // Control row.
    const Case cases[] = {
        {"Delay90", "TEST KEY: Delay90<br>IS TRIGGER DELAY : 90<br>IS INTERVAL : 30<br>REWARD IS ACTIVE : True"},
        {"Delay120", "TEST KEY: Delay120<br>IS TRIGGER DELAY : 120<br>IS INTERVAL : 30<br>REWARD IS ACTIVE : False"},
        {"Weekend", "TEST KEY: Control<br>IS TRIGGER DELAY : 1.5<br>IS INTERVAL : 20<br>REWARD IS ACTIVE : True"},
        {std::nullopt, "TEST KEY: Control<br>IS TRIGGER DELAY : 1.5<br>IS INTERVAL : 20<br>REWARD IS ACTIVE : True"},
    };
    for (const Case& c : cases) {
        // The group is set before the manager is built, because the label is filled from it when
        // the manager starts.
        Vantor::VTManager::instance->abTestingManager->SetPlayerGroup(
            c.group ? std::optional<std::string_view>(*c.group) : std::nullopt);
        scene().BeginBuild();
        engine::GameObject& object = scene().CreateObject("AbManager");
        auto& manager = object.AddComponent<Vantor::VantorAbManager>();
        // Rows hold name, interval, trigger delay and reward flag, so Control's 20 and 1.5 appear
        // in the label in reverse order. The row is found by name, not by position.
        manager.abDataSource = {{"Control", 20.f, 1.5f, true}, {"Delay120", 30.f, 120.f, false}, {"Delay90", 30.f, 90.f, true}};
        manager.devLogText = &object.AddChild("Label").AddComponent<engine::Text>();
        scene().EndBuild();
        Step();
        EXPECT_EQ(manager.devLogText->GetText(), c.text) << (c.group ? *c.group : "no sample");
        engine::Destroy(object);
        Step();
    }
}

} // namespace
} // namespace ad_features_test
