/*
 * Checks that the play button starts the level exactly once whether the interstitial in front of
 * it fails or is shown. Each test builds the hub on a test network configured by JSON, then a
 * level manager and the start canvas, uses up the first ad request, and presses play. Simulated
 * time then carries the ad to its end, and the recorded events tell whether the level started.
 */
#include "framework/ui/UIStartCanvas.h"
#include "platform/sdk/AdSdk.h"
#include "platform/sdk/TestAdNetwork.h"
#include "platform/time/Time.h"

#include <algorithm>
#include "publisher/services/AdsManager.h"
#include "publisher/services/SoundManager.h"
#include "publisher/services/VTBootstrapper.h"
#include "publisher/services/VTManager.h"
#include "tests/framework/levels/LevelFixture.h"

namespace framework_test {
namespace {

// The play button with the publisher's hub on the test ad network.
class StartGameAdsTest : public LevelFixture {
protected:
    void BuildHubWith(const nlohmann::json& network) {
        Build("VTManager", [&](engine::GameObject& root) {
            Vantor::VTBootstrapper::BuildHub(root);
            auto& config = root.GetComponent<Vantor::VTManager>()->vtConfig();
            config.testAdNetwork = network;
            // No minimum gap between interstitials, so the request behind the play button can
            // follow the declined one at once.
            config.InterstitialInterval = 0.f;
        });
        // Leaves time for the network to initialise and load an ad before a test asks for one.
        StepSeconds(1.f);
    }
    Keystone::Scripts::UI::UIStartCanvas& StartScreen() {
        Keystone::Scripts::UI::UIStartCanvas* screen = nullptr;
        Build("StartCanvas", [&](engine::GameObject& o) { screen = &o.AddComponent<Keystone::Scripts::UI::UIStartCanvas>(); });
        return *screen;
    }
    // Matches by prefix, so the rest of a recorded entry does not matter.
    int Starts() const { return static_cast<int>(std::count_if(events.begin(), events.end(), [](const std::string& e) {
        return e.starts_with("start");
    })); }
};

TEST_F(StartGameAdsTest, AnInterstitialThatFailsToDisplayStillStartsTheLevelOnce) {
    BuildHubWith({{"latency", 0.1}, {"init-latency", 0.1}, {"fail-display", 1}});
    CreateManager(2);
    auto& start = StartScreen();
    auto* ads = Vantor::VTManager::instance->adsManager.Get();
    ads->ShowInterstitial(nullptr, -1.f, false); // the run's first request, declined
    ASSERT_TRUE(ads->IsInterstitial(false));

    start.StartGame();
    EXPECT_EQ(Starts(), 0) << "waits for the interstitial";
    StepSeconds(1.f);
    EXPECT_EQ(Starts(), 1);
    EXPECT_FALSE(Vantor::VTManager::instance->soundManager->IsMusicPaused());
    // Six seconds after the press, a second callback would have raised the count to 2.
    StepSeconds(5.f);
    EXPECT_EQ(Starts(), 1);
}

TEST_F(StartGameAdsTest, AShownInterstitialStartsTheLevelWhenItCloses) {
    BuildHubWith({{"latency", 0.1}, {"init-latency", 0.1}, {"interstitial-duration", 2}});
    CreateManager(2);
    auto& start = StartScreen();
    Vantor::VTManager::instance->adsManager->ShowInterstitial(nullptr, -1.f, false);
    start.StartGame();
    StepSeconds(1.f);
    EXPECT_EQ(Starts(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 0.f) << "the game is frozen under the ad";
    // The ad lasts 2 s: still open at 1 s, closed by 2.5 s. Its clock has to run on while
    // timeScale is 0.
    StepSeconds(1.5f);
    EXPECT_EQ(Starts(), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

} // namespace
} // namespace framework_test
