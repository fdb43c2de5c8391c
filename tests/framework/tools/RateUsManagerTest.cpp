/*
 * Checks when a rating popup appears after level starts and how it stops the game's time. Each
 * start adds to an event count kept in the device store, and the popup's settings decide whether
 * it may show. Once it has been up for about a second the time scale drops to 0, and closing it
 * brings the scale back to 1. Since the counts live in the store, tests can plant or delete them
 * there to reach a rare state directly.
 */
#include "framework/levels/LevelManager.h"
#include "framework/tools/RatePopup.h"
#include "framework/tools/RateUsManager.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "tests/support/SceneFixture.h"

#include <climits>
#include <memory>

namespace framework_test {
namespace {

using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;
using Keystone::Scripts::Tools::RatePopup;
using Keystone::Scripts::Tools::RateUsManager;

// The prompt over a popup that may show from the third level start on, every second start after that.
class RateUsManagerTest : public engine::test::SceneFixture {
protected:
    RateUsManagerTest() {
        engine::DeviceStore::Install(std::make_unique<engine::MemoryStore>());
        // Waking is held back until the build ends, so the popup and the manager first run with
        // their settings, panel and links in place.
        scene().BeginBuild();
        engine::GameObject& root = scene().CreateObject("Rate");
        popup = &root.AddComponent<RatePopup>();
        popup->settings.minCustomEventsBeforeFirstDisplay = 3;
        popup->settings.customEventsBetweenDisplays = 2;
        popup->settings.maxDisplays = 2;
        popup->panel = root.AddChild("Panel");
        popup->laterButton = &popup->panel->AddChild("Later").AddComponent<engine::Button>();
        manager = &root.AddComponent<RateUsManager>();
        manager->ratePopup = popup;
        // The lambda reads the member at each call, so a test can change the answer between two
        // level starts.
        manager->interstitialIsShow = [this] { return interstitial; };
        level = &scene().CreateObject("Level").AddComponent<Level>();
        scene().EndBuild();
        Step();
    }
    ~RateUsManagerTest() override {
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
    }
    // The extra frame lets the popup react before a test looks at it.
    void LevelStart() {
        LevelManager::OnLevelStart.Raise(*level);
        Step();
    }
    // Both the popup's own flag and the panel in the scene must agree, so a visible popup with a
    // hidden panel does not count as shown.
    bool Shown() const { return popup->IsPopupVisible() && popup->panel->ActiveInHierarchy(); }

    RatePopup* popup = nullptr;
    RateUsManager* manager = nullptr;
    Level* level = nullptr;
    bool interstitial = false;
};

TEST_F(RateUsManagerTest, EveryStartCountsAndThePopupWaitsForTheMinimum) {
    LevelStart();
    LevelStart();
    EXPECT_EQ(popup->CustomEventCount(), 2);
    EXPECT_FALSE(Shown());
    // This is longer than the delay before a freeze, so time must keep running when no popup came
    // up.
    StepSeconds(2.f);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    LevelStart();
    EXPECT_TRUE(Shown());
}

// Counts another tool wrote at the ends of their range stay there and still compare.
TEST_F(RateUsManagerTest, CountsAtTheEndsOfTheirRangeStayThere) {
    engine::KeyValueStore& store = engine::DeviceStore::Get();
    // One more start would overflow the count, so it has to stay at its limit. The distance from
    // INT_MIN to INT_MAX does not fit an int either, so a plain int subtraction could not compare
    // the two. One display so far is below the maximum of two, which leaves room for another.
    store.SetInt(RatePopup::EventsKey, INT_MAX);
    store.SetInt(RatePopup::DisplaysKey, 1);
    store.SetInt(RatePopup::LastDisplayKey, INT_MIN);
    LevelStart();
    EXPECT_EQ(popup->CustomEventCount(), INT_MAX);
    EXPECT_TRUE(Shown()) << "INT_MAX starts after the last display at INT_MIN";
}

TEST_F(RateUsManagerTest, NoPopupOverAnInterstitial) {
    // Starts under an interstitial still count, so the minimum of three is met while the popup is
    // held back, and the next free start shows it.
    for (int i = 0; i < 3; ++i) {
        interstitial = true;
        LevelStart();
    }
    EXPECT_EQ(popup->CustomEventCount(), 3);
    EXPECT_FALSE(Shown());
    interstitial = false;
    LevelStart();
    EXPECT_TRUE(Shown());
}

TEST_F(RateUsManagerTest, TheGameRunsASecondThenFreezesUntilThePopupCloses) {
    for (int i = 0; i < 3; ++i) {
        LevelStart();
    }
    ASSERT_TRUE(Shown());
    // The two waits fall on either side of the one-second mark, at about 0.9 and 1.1 seconds.
    StepSeconds(0.9f);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    StepSeconds(0.2f);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    StepSeconds(5.f);
    EXPECT_TRUE(Shown());

    // No frame is stepped before the checks, so the click itself must restore the time scale and
    // hide the popup.
    popup->laterButton->onClick.Raise();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(Shown());
}

TEST_F(RateUsManagerTest, APopupClosedWithinTheFirstSecondLeavesTheGameRunning) {
    for (int i = 0; i < 3; ++i) {
        LevelStart();
    }
    // Closing at half a second has to cancel the pending freeze; otherwise it would come during
    // the next two seconds with no popup left to end it.
    StepSeconds(0.5f);
    popup->Close();
    StepSeconds(2.f);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(RateUsManagerTest, WhenThePopupDeclinesTheGameKeepsRunning) {
    // Shown at the 3rd and 5th starts; it declines the 4th (too soon), the 6th and 7th (shown twice
    // already), and everything once the player has rated.
    std::vector<bool> shown;
    for (int start = 1; start <= 7; ++start) {
        LevelStart();
        shown.push_back(Shown());
        // Long enough for a shown popup to have frozen the game, so the check below also proves
        // that Later lifts the freeze.
        StepSeconds(1.5f);
        if (Shown()) {
            popup->Later();
        }
        EXPECT_EQ(engine::Time::timeScale(), 1.f) << "start " << start;
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, true, false, false}));

    // Forgetting the earlier displays lifts the limit of two, so the eighth start can show the
    // popup again.
    engine::DeviceStore::Get().DeleteKey(RatePopup::DisplaysKey);
    LevelStart();
    ASSERT_TRUE(Shown());
    popup->Rate(5);
    EXPECT_EQ(popup->Rating(), 5);
    // Only one display has been counted since the key was deleted, and four starts are more than
    // the required gap of two, so it is the rating that keeps the popup away.
    for (int i = 0; i < 4; ++i) {
        LevelStart();
        EXPECT_FALSE(Shown());
    }
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

} // namespace
} // namespace framework_test
