/*
 * Plays the real scenes through simulated taps to check that the game's settings panel and the
 * publisher's panel open, close and share their switches. The fixture installs an empty in-memory
 * store, loads scene 0 and steps until scene 1 is active; from there a test usually opens the
 * game's panel first and reaches the publisher's through its privacy button. The services are
 * reached through the one hub instance, and results are read from both panels and from the hub's
 * stored data. Further tests cover the consent screen, the ad debugger and the screen shown
 * without a network.
 */
#include "content/scenes/GameBuildList.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/sdk/AdSdk.h"
#include "platform/sdk/TestAdNetwork.h"
#include "publisher/services/AdsManager.h"
#include "publisher/services/GdprManager.h"
#include "publisher/services/NoInternetManager.h"
#include "publisher/services/SoundManager.h"
#include "publisher/services/SettingManager.h"
#include "publisher/services/VTDataManager.h"
#include "publisher/services/VTManager.h"
#include "screens/SettingsController.h"
#include "tests/support/SceneFixture.h"

#include <memory>

namespace game {
namespace {

// The shipped scenes with the shipped hub, played by taps.
class PublisherPanelTest : public engine::test::SceneFixture {
protected:
    PublisherPanelTest() {
        engine::test::ResetEngine();
        engine::DeviceStore::Install(std::make_unique<engine::MemoryStore>());
        engine::SceneManager::SetBuildList(GameBuildList());
        engine::SceneManager::LoadScene(0);
        // Scene 0 hands over to scene 1 by itself as frames pass. The cap of 200 frames stops the
        // loop if that never happens, and the extra step afterwards gives the new scene one more
        // frame before a test touches it.
        for (int i = 0; i < 200 && engine::SceneManager::ActiveScene().BuildIndex() != 1; ++i) {
            Step();
        }
        Step();
    }
    ~PublisherPanelTest() override {
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
    }

    // Presses and releases at the middle of the button with a frame after each, so that the down
    // and the up are seen separately. Corners 0 and 2 are diagonal: (100, 40) and (300, 100) give
    // (200, 70). The tap goes to a screen point and not to the button object, so the button has to
    // be on screen and uncovered.
    void Tap(const engine::Button& button) {
        const auto corners =
            engine::RectTransform::Of(const_cast<engine::GameObject&>(button.gameObject())).GetWorldCorners();
        const glm::vec2 center = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
        engine::Input::PushDown(center);
        Step();
        engine::Input::PushUp(center);
        Step();
    }
    static Controllers::SettingsController& Studio() {
        // The true argument includes inactive objects, so the controller is found whether or not
        // its object is showing. It is looked up again on each call, so no reference is kept
        // across a scene change.
        auto all = engine::SceneManager::ActiveScene().FindObjectsOfType<Controllers::SettingsController>(true);
        EXPECT_EQ(all.size(), 1u);
        return *all.front();
    }
    static bool StudioShown() { return Studio().settingsPanel->ActiveSelf(); }
};

TEST_F(PublisherPanelTest, ThePrivacyButtonOpensThePublisherPanelAndItsCloseButtonComesBack) {
    Vantor::VTManager* hub = Vantor::VTManager::instance.Get();
    ASSERT_NE(hub, nullptr);
    Vantor::SettingManager* publisher = hub->settingManager.Get();
    ASSERT_NE(publisher, nullptr);
    EXPECT_FALSE(publisher->IsShown());

    Tap(*Studio().settingsButton);
    ASSERT_TRUE(StudioShown());
    Tap(*Studio().dataPrivacyButton);
    EXPECT_TRUE(publisher->IsShown());
    EXPECT_FALSE(StudioShown());

    // The panel answers taps: the music switch goes off, and the music with it.
    ASSERT_TRUE(hub->dataManager->GetSoundMusic());
    const engine::AudioSource* music = hub->soundManager->GetComponent<engine::AudioSource>();
    ASSERT_NE(music, nullptr) << "the shipped hub has a music loop";
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Loop());
    Tap(*publisher->bSoundMusic);
    EXPECT_FALSE(hub->dataManager->GetSoundMusic());
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(publisher->bSoundMusic->GetComponent<engine::Image>()->Color(), Vantor::SettingManager::COLOR_OFF);
    EXPECT_TRUE(publisher->IsShown());

    Tap(*publisher->bClose);
    EXPECT_FALSE(publisher->IsShown());
    EXPECT_TRUE(StudioShown()) << "the close button brings the studio panel back";
}

TEST_F(PublisherPanelTest, BothPanelsShowOneSetOfSwitchesAndTheBackgroundClosesBackToTheGamesPanel) {
    Vantor::VTManager* hub = Vantor::VTManager::instance.Get();
    Vantor::SettingManager* publisher = hub->settingManager.Get();
    const engine::AudioSource* music = hub->soundManager->GetComponent<engine::AudioSource>();
    ASSERT_NE(music, nullptr);

    Tap(*Studio().settingsButton);
    ASSERT_TRUE(Studio().musicButton);
    // Music and sound are tapped but vibration is not, so the colours checked below must read off,
    // off, on. A panel that painted its three switches alike would fail.
    Tap(*Studio().musicButton);
    Tap(*Studio().audioButton);
    EXPECT_FALSE(music->IsPlaying()) << "the game's MUSIC switch stops the music";
    Tap(*Studio().dataPrivacyButton);
    ASSERT_TRUE(publisher->IsShown());
    const auto colour = [](const engine::Ref<engine::Button>& b) { return b->GetComponent<engine::Image>()->Color(); };
    EXPECT_EQ(colour(publisher->bSoundMusic), Vantor::SettingManager::COLOR_OFF);
    EXPECT_EQ(colour(publisher->bSoundEffect), Vantor::SettingManager::COLOR_OFF);
    EXPECT_EQ(colour(publisher->bVibration), Vantor::SettingManager::COLOR_ON);
    // The game's panel switched sound off above, so this tap turns it on again. Reading it back
    // through the game's controller shows that the change travels in both directions.
    Tap(*publisher->bSoundEffect);
    EXPECT_TRUE(Studio().AudioStatus()) << "and the publisher's SOUND is the game's";
    EXPECT_EQ(publisher->tConsentAds->GetText(), "ON");
    EXPECT_EQ(publisher->tConsentAnalytics->GetText(), "ON");

    // Outside the panel, above the banner strip: the dark background.
    const glm::vec2 outside{20.f, 120.f};
    engine::Input::PushDown(outside);
    Step();
    engine::Input::PushUp(outside);
    Step();
    EXPECT_FALSE(publisher->IsShown());
    EXPECT_TRUE(StudioShown()) << "the background brings the game's panel back, as the close button does";
}

TEST_F(PublisherPanelTest, DataPrivacyChangesTheConsentForEveryPlayerAndTheVersionLineOpensTheDebugger) {
    Vantor::VTManager* hub = Vantor::VTManager::instance.Get();
    Vantor::SettingManager* publisher = hub->settingManager.Get();
    Vantor::GdprManager* gdpr = hub->gdprManager.Get();
    // Fixes the starting condition: the consent screen must open from the button even for a player
    // to whom the consent rules do not apply.
    ASSERT_FALSE(hub->adsManager->HasDataPrivacy()) << "the consent rules do not apply to this player";
    Tap(*Studio().settingsButton);
    Tap(*Studio().dataPrivacyButton);
    ASSERT_TRUE(publisher->bPrivacyPolicy);

    engine::Application::SetHeadless(false); // a player to answer the screen
    Tap(*publisher->bDataPrivacy);
    ASSERT_TRUE(gdpr->IsShown());
    // Only analytics is toggled, so once the choice is accepted the two consent labels must
    // differ: OFF for analytics and ON for ads.
    Tap(*gdpr->bAnalytics);
    EXPECT_EQ(gdpr->tAnalytics->GetText(), "OFF");
    Tap(*gdpr->bAccept);
    EXPECT_FALSE(gdpr->IsShown());
    EXPECT_FALSE(hub->dataManager->GetGdprAnalytics());
    EXPECT_EQ(publisher->tConsentAnalytics->GetText(), "OFF");
    EXPECT_EQ(publisher->tConsentAds->GetText(), "ON");

    // Each Tap runs two frames, so the second press comes two frames after the first, close enough
    // to count as a quick pair.
    Tap(*publisher->bVersion);
    Tap(*publisher->bVersion);
    engine::TestAdNetwork* network = engine::AdSdk::TestNetwork();
    ASSERT_NE(network, nullptr);
    EXPECT_NE(network->DebugScreen(), nullptr) << "two quick taps on the version line";
}

// The two panels both ask about sound and vibration; the player never sees them answer differently.
TEST_F(PublisherPanelTest, ThePublisherPanelShowsTheGamesSoundAndVibrationAndHandsBackItsChanges) {
    Vantor::VTManager* hub = Vantor::VTManager::instance.Get();
    ASSERT_NE(hub, nullptr);
    Vantor::SettingManager* publisher = hub->settingManager.Get();
    ASSERT_TRUE(publisher && publisher->tSoundEffectState && publisher->tVibrationState);

    Tap(*Studio().settingsButton);
    Tap(*Studio().audioButton);
    ASSERT_FALSE(Studio().AudioStatus());
    Tap(*Studio().dataPrivacyButton);
    ASSERT_TRUE(publisher->IsShown());
    EXPECT_EQ(publisher->tSoundEffectState->GetText(), "OFF") << "the game's sound is off";
    EXPECT_EQ(publisher->tVibrationState->GetText(), "ON");

    Tap(*publisher->bVibration);
    EXPECT_EQ(publisher->tVibrationState->GetText(), "OFF");
    publisher->Hide(); // as the dark area around the panel closes it
    ASSERT_FALSE(publisher->IsShown());
    EXPECT_FALSE(Studio().HapticStatus()) << "switched off there, off here";
    EXPECT_FALSE(Studio().AudioStatus());

    Tap(*Studio().settingsButton);
    // The second tap on the game's sound switch turns it back on, while vibration stays as the
    // publisher's panel left it. The labels must therefore be the reverse of the first visit:
    // sound ON and vibration OFF.
    Tap(*Studio().audioButton);
    Tap(*Studio().dataPrivacyButton);
    EXPECT_EQ(publisher->tSoundEffectState->GetText(), "ON");
    EXPECT_EQ(publisher->tVibrationState->GetText(), "OFF");
}

TEST_F(PublisherPanelTest, TheNoInternetScreenCoversTheGameWhileTheNetworkIsDown) {
    Vantor::NoInternetManager* manager = Vantor::VTManager::instance->noInternetManager.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->canvas);
    EXPECT_FALSE(manager->canvas->ActiveSelf());
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // The check is called directly, so the test does not depend on when the manager would look at
    // the network by itself.
    manager->CheckInternet();
    // This also demands active parents, which ActiveSelf above does not, so a canvas switched on
    // under a hidden parent would fail.
    EXPECT_TRUE(manager->canvas->ActiveInHierarchy());
}

} // namespace
} // namespace game
