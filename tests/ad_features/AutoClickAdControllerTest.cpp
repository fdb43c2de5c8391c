/*
 * Tests the auto-click offer: when it appears and goes, what an earned reward does, what stops it
 * and what a declined ad leaves behind. Each test calls Build, starts a level, steps past the 2 s
 * showInterval and then checks the offer or raises onClick on its button. The taps counter follows
 * the machine's TapControl, and the label text shows the time left.
 */
#include "ad_features/AutoClickAdController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/ad_features/AdFeaturesFixture.h"

#include <string>
#include <vector>

namespace ad_features_test {
namespace {

using Controllers::AutoClickAdController;

// The offer with its button, label, hand and the machine's tap input; taps and label texts recorded.
class AutoClickAdControllerTest : public AdFeaturesFixture {
protected:
    // Sets up an offer from level 3 on, shown 2 s after the level starts and for 8 s, whose reward
    // taps every 0.2 s for 30 s. The hub and provider are built first, so both exist before the
    // controller, and its fields are filled in before EndBuild.
    AutoClickAdController& Build(nlohmann::json network = {}) {
        StartAds(std::move(network));
        CreateProvider();
        scene().BeginBuild();
        engine::GameObject& root = scene().CreateObject("AutoClick");
        auto& tap = root.AddChild("Machine").AddComponent<Keystone::Scripts::InputController::TapControl>();
        tap.isActive = false;
        auto& controller = root.AddComponent<AutoClickAdController>();
        controller.startLevelNumber = 3;
        controller.clickTime = 0.2f;
        controller.actionTime = 30.f;
        controller.exitTime = 8.f;
        controller.showInterval = 2.f;
        controller.handAnimationSpeed = 0.3f;
        controller.tapControl = tap;
        engine::GameObject& button = root.AddChild("Button");
        controller.actionButton = &button.AddComponent<engine::Button>();
        controller.timeText = &button.AddChild("Time").AddComponent<engine::Text>();
        engine::GameObject& hand = root.AddChild("Hand");
        controller.handContainer = hand;
        controller.handImage = hand.AddChild("Image");
        scene().EndBuild();
        // The subscription is kept in the fixture, since taps are counted only as long as it
        // lives.
        _tap = tap.Tap.Add([this] { ++taps; });
        return controller;
    }
    // Being visible is not enough: while a reward runs the button can't be clicked, and that does
    // not count as an offer.
    static bool Offered(const AutoClickAdController& c) {
        return c.actionButton->gameObject().ActiveInHierarchy() && c.actionButton->Interactable();
    }
    static std::string Label(const AutoClickAdController& c) { return c.timeText->GetText(); }

    int taps = 0;

private:
    engine::Subscription _tap;
};

TEST_F(AutoClickAdControllerTest, OffersOnOddLevelsFromTheStartLevelAfterTheShowInterval) {
    AutoClickAdController& offer = Build();
    // Level 1 is odd but below startLevelNumber, and 2 and 4 are even, so only 3 and 5 meet both
    // conditions.
    const std::vector<std::pair<int, bool>> cases = {{1, false}, {2, false}, {3, true}, {4, false}, {5, true}};
    for (const auto& [level, offered] : cases) {
        StartLevel(level);
        // The steps of 1.9 s and 0.2 s check just before and just after the 2 s showInterval.
        StepSeconds(1.9f);
        EXPECT_FALSE(Offered(offer)) << "level " << level << ": not before the show interval";
        StepSeconds(0.2f);
        EXPECT_EQ(Offered(offer), offered) << "level " << level;
        if (offered) {
            EXPECT_EQ(Label(offer), "30 SEC");
        }
        // The offer comes at about 2 s and lasts 8 s, so it should end near 10 s; this step
        // reaches 11.1 s.
        StepSeconds(9.f);
        EXPECT_FALSE(Offered(offer)) << "level " << level << ": gone after the exit time";
    }
}

TEST_F(AutoClickAdControllerTest, AnEarnedRewardTapsFiveTimesASecondWhileTheLabelCountsDown) {
    AutoClickAdController& offer = Build();
    StartLevel(3);
    StepSeconds(2.1f);
    offer.actionButton->onClick.Raise();
    StepSeconds(1.1f); // the 1 s ad closes itself; the game stood still under it
    ASSERT_TRUE(offer.IsRunning());
    EXPECT_FALSE(offer.actionButton->Interactable());
    EXPECT_TRUE(offer.handContainer->ActiveInHierarchy());

    // From the acceptance on: label 29 at once, then one less each second; taps five a second.
    std::vector<std::string> labels{Label(offer)};
    std::vector<int> tapsPerSecond;
    int before = taps;
    // One step more than the 30 s of the reward, so the last one falls after its end and must hold
    // no taps.
    for (int second = 0; second < 31; ++second) {
        StepSeconds(1.f);
        // A text is added only when it differs from the last one, so a label that skips or repeats
        // a number breaks the match with the expected run from 29 to 0.
        if (labels.back() != Label(offer)) {
            labels.push_back(Label(offer));
        }
        tapsPerSecond.push_back(taps - before);
        before = taps;
    }
    std::vector<std::string> expected;
    for (int n = 29; n >= 0; --n) {
        expected.push_back(std::to_string(n) + " SEC");
    }
    EXPECT_EQ(labels.front(), "29 SEC");
    // Compares at most 30 texts, so whatever the label shows after 0 is ignored. The min keeps the
    // range valid if fewer were seen, and the comparison then fails on length.
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + std::min<std::size_t>(labels.size(), 30)),
              expected);
    // One tap each 0.2 s makes 5 a second. Steps 0 and 28 to 30 are left out, because the start or
    // end of the reward can shift their counts.
    for (int second = 1; second < 28; ++second) {
        EXPECT_EQ(tapsPerSecond[static_cast<std::size_t>(second)], 5) << "second " << second;
    }
    EXPECT_EQ(tapsPerSecond.back(), 0) << "no taps once the label reads 0";
    EXPECT_FALSE(offer.actionButton->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(offer.handContainer->ActiveInHierarchy());
    // The timer is back at the full actionTime once the reward is over.
    EXPECT_EQ(offer.ActionTimer(), 30.f);
}

TEST_F(AutoClickAdControllerTest, OnlyALaterStageCompletionStopsARunningReward) {
    AutoClickAdController& offer = Build();
    StartLevel(5);
    StepSeconds(2.1f);
    offer.actionButton->onClick.Raise();
    // Covers the 1 s ad and leaves most of the 30 s reward, so a stop seen later in this test
    // can't come from the time running out.
    StepSeconds(3.f);
    ASSERT_TRUE(offer.IsRunning());

    CompleteStage(0);
    StepSeconds(1.f);
    EXPECT_TRUE(offer.IsRunning()) << "stage number 0 is ignored";

    CompleteStage(1);
    // Read right after the event, with no frame between, so even one later tap would fail the
    // comparison.
    const int atStop = taps;
    StepSeconds(2.f);
    EXPECT_FALSE(offer.IsRunning());
    EXPECT_EQ(taps, atStop);
    EXPECT_FALSE(offer.actionButton->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(offer.handContainer->ActiveInHierarchy());
}

TEST_F(AutoClickAdControllerTest, ADeclinedAdLeavesTheOfferUpUntilItsExitTime) {
    // With fill at 0 the click earns no reward, and the test checks that the offer survives it.
    AutoClickAdController& offer = Build({{"fill", 0}});
    StartLevel(3);
    StepSeconds(2.1f);
    offer.actionButton->onClick.Raise();
    StepSeconds(1.f);
    EXPECT_FALSE(offer.IsRunning());
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(Offered(offer));
    // Ends 2.1 + 1 + 7 = 10.1 s after the level start, just past the 2 s wait and 8 s exit time,
    // so a click that restarted the exit time would leave the offer up and fail here.
    StepSeconds(7.f);
    EXPECT_FALSE(Offered(offer));
}

} // namespace
} // namespace ad_features_test
