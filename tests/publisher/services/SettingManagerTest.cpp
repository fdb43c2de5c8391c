/*
 * Builds a settings panel out of plain buttons on the publisher's hub and operates it by raising
 * click events, as a player's taps would. BuildPanel wires the panel before the hub wakes; the
 * tests then compare the panel's colours, visibility and text with the stored values, the music
 * and the haptics. Tests that loop over cases destroy the previous hub and step a frame before
 * they build the next one. Several tests write to the store directly to check that the panel reads
 * it again.
 */
#include "publisher/services/SettingManager.h"

#include "platform/core/Application.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/Image.h"
#include "publisher/services/AbTestingManager.h"
#include "publisher/services/I18nManager.h"
#include "publisher/services/SoundManager.h"
#include "publisher/services/VTDataManager.h"
#include "tests/publisher/PublisherFixture.h"

#include <string>

namespace Vantor {
namespace {

// Which switches the configuration offers, not whether they are turned on; the on/off state lives
// in the device store.
struct SwitchFlags {
    bool soundEffect = true;
    bool soundMusic = true;
    bool vibration = true;
};

class SettingManagerTest : public publisher_test::PublisherFixture {
protected:
    // The hub with a panel of plain buttons, as the game's template lays one out.
    SettingManager& BuildPanel(SwitchFlags flags = {}, const std::function<void(VTManager&)>& before = {}) {
        // The panel's references are filled in before the build ends, so they are in place when
        // its components wake.
        VTManager& hub = BuildHub([&](engine::GameObject& root, VTConfig& config) {
            config.SoundEffect = flags.soundEffect;
            config.SoundMusic = flags.soundMusic;
            config.Vibration = flags.vibration;
            engine::GameObject& canvas = root.AddChild("Canvas");
            auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
            engine::GameObject& content = canvas.AddChild("Content");
            engine::GameObject& group = content.AddChild("PanelBts");
            // The Image goes on every button because ColourOf reads a switch's state from it.
            auto button = [](engine::GameObject& parent, const char* name) -> engine::Button& {
                engine::GameObject& object = parent.AddChild(name);
                object.AddComponent<engine::Image>();
                return object.AddComponent<engine::Button>();
            };
            auto& panel = canvas.AddComponent<SettingManager>();
            panel.content = content;
            // The three switches and the language button sit in this group, and the others
            // directly under the content. Hiding the group therefore leaves the close, privacy and
            // version buttons alone.
            panel.panelBts = group;
            panel.bClose = button(content, "Close");
            panel.bCloseBlackBG = button(content, "CloseBlackBG");
            panel.bDataPrivacy = button(content, "DataPrivacy");
            panel.bSoundEffect = button(group, "SoundEffect");
            panel.bSoundMusic = button(group, "SoundMusic");
            panel.bVibration = button(group, "Vibration");
            panel.bLang = button(group, "Lang");
            panel.bVersion = button(content, "Version");
            panel.tVersion = panel.bVersion->gameObject().AddComponent<engine::Text>();
            panel.canvasScaler = scaler;
        });
        // Runs once the hub is built but before the first frame is stepped, for set-up that needs
        // live managers, such as the list of languages.
        if (before) {
            before(hub);
        }
        return *hub.settingManager;
    }
    static engine::Color ColourOf(const engine::Ref<engine::Button>& button) {
        return button->GetComponent<engine::Image>()->Color();
    }
};

TEST_F(SettingManagerTest, TheSwitchGroupShowsOnlyTheConfiguredSwitches) {
    // The group shows as soon as one of its buttons does: vibration alone is enough, while three
    // disabled switches and a single language hide it.
    const struct {
        SwitchFlags flags;
        bool groupShown;
    } cases[] = {{{true, true, false}, true}, {{false, false, false}, false}, {{false, false, true}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags.soundEffect << c.flags.soundMusic << c.flags.vibration);
        // No hub exists on the first pass. On later ones the old hub must be gone before another
        // is built, and the extra frame lets the destruction take effect.
        if (VTManager* old = VTManager::instance.Get()) {
            engine::Destroy(old->gameObject());
            Step();
        }
        SettingManager& panel = BuildPanel(c.flags);
        Step();
        // ActiveSelf is the button's own flag, so it can be true here although the panel itself is
        // not shown yet.
        EXPECT_EQ(panel.bSoundEffect->gameObject().ActiveSelf(), c.flags.soundEffect);
        EXPECT_EQ(panel.bSoundMusic->gameObject().ActiveSelf(), c.flags.soundMusic);
        EXPECT_EQ(panel.bVibration->gameObject().ActiveSelf(), c.flags.vibration);
        EXPECT_FALSE(panel.bLang->gameObject().ActiveSelf()) << "one language: no language button";
        EXPECT_EQ(panel.panelBts->ActiveSelf(), c.groupShown);
        EXPECT_FALSE(panel.IsShown());
    }
}

TEST_F(SettingManagerTest, EachSwitchTogglesItsStoredValueAndItsColour) {
    SettingManager& panel = BuildPanel();
    Step();
    VTManager& hub = *VTManager::instance;
    VTDataManager& data = *hub.dataManager;
    EXPECT_EQ(ColourOf(panel.bSoundEffect), SettingManager::COLOR_ON);

    panel.bSoundEffect->onClick.Raise();
    EXPECT_FALSE(data.GetSoundEffect());
    EXPECT_EQ(ColourOf(panel.bSoundEffect), SettingManager::COLOR_OFF);
    // The neighbouring switch keeps its colour, so a tap affects its own setting alone.
    EXPECT_EQ(ColourOf(panel.bSoundMusic), SettingManager::COLOR_ON);

    // Without this the later check that the music has stopped could pass because it never played.
    ASSERT_TRUE(hub.soundManager->IsMusicPlaying());
    panel.bSoundMusic->onClick.Raise();
    EXPECT_FALSE(data.GetSoundMusic());
    EXPECT_FALSE(hub.soundManager->IsMusicPlaying()) << "the music follows its switch at once";
    EXPECT_EQ(ColourOf(panel.bSoundMusic), SettingManager::COLOR_OFF);

    // A stored value other than 1 is off: the first tap turns it on.
    store().SetInt("VIBRATION1", 2);
    // The store was changed behind the panel's back, so the panel is asked to read it again before
    // its colour is checked.
    panel.UpdateIHM();
    EXPECT_EQ(ColourOf(panel.bVibration), SettingManager::COLOR_OFF);
    // Drops earlier haptics, so the list compared below holds just what this tap played.
    engine::Haptics::ClearPlayed();
    panel.bVibration->onClick.Raise();
    EXPECT_TRUE(data.GetVibration());
    EXPECT_EQ(ColourOf(panel.bVibration), SettingManager::COLOR_ON);
    EXPECT_EQ(engine::Haptics::Played(), std::vector<engine::HapticPreset>{engine::HapticPreset::LightImpact})
        << "turning vibration on vibrates once";
    StepSeconds(0.1f);
    panel.bVibration->onClick.Raise();
    EXPECT_FALSE(data.GetVibration());
    EXPECT_EQ(engine::Haptics::Played().size(), 1u) << "turning it off does not";
}

TEST_F(SettingManagerTest, TheCloseButtonsHideThePanelAndSayItClosed) {
    SettingManager& panel = BuildPanel();
    Step();
    int closed = 0;
    const engine::Subscription s = panel.onClosed.Add([&] { ++closed; });
    // Both buttons must behave alike. Each pass shows the panel again, so the final count of 2
    // means one event per close.
    for (engine::Button* close : {panel.bClose.Get(), panel.bCloseBlackBG.Get()}) {
        panel.Show();
        EXPECT_TRUE(panel.IsShown());
        close->onClick.Raise();
        EXPECT_FALSE(panel.IsShown());
    }
    EXPECT_EQ(closed, 2);
}

TEST_F(SettingManagerTest, TheVersionLineNamesTheAppTheSdkAndTheSampleAsItIsWhenShown) {
    SettingManager& panel = BuildPanel();
    const std::string base = "v" + engine::Application::Version() + "  sdk1.43.0";
    const std::string drawn = VTManager::Data()->GetPlayerSample();
    ASSERT_FALSE(drawn.empty()) << "an install draws its sample before the panel wakes";
    // No frame has been stepped since the build, so the text must already be filled in when the
    // panel wakes.
    EXPECT_EQ(panel.tVersion->GetText(), base + " (" + drawn + ")");

    // Without a group the line loses the whole suffix, brackets included, once the panel is shown
    // again.
    VTManager::instance->abTestingManager->SetPlayerGroup(std::nullopt);
    panel.Show();
    EXPECT_EQ(panel.tVersion->GetText(), base);
    // Bypasses the manager and writes the stored value itself; the new text shows that Show reads
    // the sample afresh.
    store().SetString("VT_PLAYER_SAMPLE1", "1-Delay90");
    panel.Show();
    EXPECT_EQ(panel.tVersion->GetText(), base + " (1-Delay90)");
}

TEST_F(SettingManagerTest, OnlyTwoVersionTapsWithinAThirdOfASecondOpenTheDebuggingScreen) {
    // A third of a second lies between the two gaps: 0.2 s counts as a double tap and 0.5 s does
    // not.
    const struct {
        float gap;
        int opened;
    } cases[] = {{0.2f, 1}, {0.5f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        if (VTManager* old = VTManager::instance.Get()) {
            engine::Destroy(old->gameObject());
        }
        Step();
        SettingManager& panel = BuildPanel();
        // Small frames let the gaps come out close to their nominal length: 0.2 s is four frames
        // and 0.5 s is ten.
        SetFrameDelta(0.05f);
        StepSeconds(1.f); // the first tap compares with time 0
        int opened = 0;
        const engine::Subscription s = panel.onDebugScreen.Add([&] { ++opened; });
        panel.bVersion->onClick.Raise();
        StepSeconds(c.gap);
        panel.bVersion->onClick.Raise();
        StepSeconds(c.gap);
        panel.bVersion->onClick.Raise();
        // Three taps make two pairs. With the short gap both pairs open the screen, since each tap
        // is compared with the one before and an opening does not start the count over; with the
        // long gap neither does.
        EXPECT_EQ(opened, c.opened * 2);
    }
}

TEST_F(SettingManagerTest, TheScalerMatchFollowsTheScreensShapeAtCreation) {
    // The landscape screen gets a match of 0.69 and the portrait one 0.
    const struct {
        int width, height;
        float match;
    } cases[] = {{1920, 1080, 0.69f}, {1080, 1920, 0.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        if (VTManager* old = VTManager::instance.Get()) {
            engine::Destroy(old->gameObject());
            Step();
        }
        // Has to come before BuildPanel, because the match is chosen while the panel is created;
        // no frame is stepped before the check.
        engine::Application::SetScreenSize(c.width, c.height);
        SettingManager& panel = BuildPanel();
        EXPECT_FLOAT_EQ(panel.canvasScaler->MatchWidthOrHeight(), c.match);
    }
}

TEST_F(SettingManagerTest, WithTwoLanguagesTheLanguageButtonStepsThroughThem) {
    // All three switches are off, so it is the language button alone that keeps the group visible.
    SettingManager& panel = BuildPanel({false, false, false}, [](VTManager& hub) {
        hub.i18nManager->languages = {"EN", "FR"};
    });
    Step();
    EXPECT_TRUE(panel.bLang->gameObject().ActiveSelf());
    EXPECT_TRUE(panel.panelBts->ActiveSelf());
    panel.bLang->onClick.Raise();
    EXPECT_EQ(VTManager::instance->dataManager->GetLanguage(), "FR");
    // Stepping past the last language wraps round to the first: EN, FR, then EN again.
    panel.bLang->onClick.Raise();
    EXPECT_EQ(VTManager::instance->dataManager->GetLanguage(), "EN");
}

} // namespace
} // namespace Vantor
