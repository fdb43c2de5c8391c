/*
 * Builds a settings panel by hand, presses its buttons and checks both the drawing of its three
 * switches and the values they share with the publisher's services through the store. Create wires
 * the controller, Press taps a button and Drawn turns a switch's image and knob position into a
 * word the tests compare. Other tests cover switches carried over from older saves, opening and
 * closing the panel, and a controller destroyed while a button lives on.
 */
#include "screens/SettingsController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "publisher/services/PlayerSwitches.h"
#include "tests/framework/FrameworkFixture.h"

#include <memory>
#include <optional>
#include <string>

namespace Controllers {
namespace {

// The pictures made here have the same single white pixel; Drawn tells them apart by pointer, not
// by content.
engine::SpritePtr Picture(const char* name) {
    return std::make_shared<engine::Sprite>(name, 1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
}

class SettingsControllerTest : public framework_test::FrameworkFixture {
protected:
    // A switch as the scene draws it: its own image, then the knob below it.
    static engine::Button& Switch(engine::GameObject& parent, const char* name) {
        engine::GameObject& object = parent.AddChild(name);
        object.AddComponent<engine::Image>();
        engine::GameObject& knob = object.AddChild("Knob");
        knob.AddComponent<engine::Image>();
        // The knob starts at x 0, which is neither on nor off, so a switch the controller has not
        // drawn reads as mixed. Its y of 7 and z of 3 are not zero, so a move that resets them is
        // noticed.
        knob.transform().SetLocalPosition({0.f, 7.f, 3.f});
        return object.AddComponent<engine::Button>();
    }

    SettingsController& Create() {
        SettingsController* controller = nullptr;
        Build("Settings", [&](engine::GameObject& object) {
            auto& c = object.AddComponent<SettingsController>();
            c.settingsPanel = object.AddChild("Panel");
            c.settingsButton = object.AddChild("Open").AddComponent<engine::Button>();
            c.closeButton = c.settingsPanel->AddChild("Close").AddComponent<engine::Button>();
            c.audioButton = Switch(*c.settingsPanel, "Sound");
            c.musicButton = Switch(*c.settingsPanel, "Music");
            c.hapticButton = Switch(*c.settingsPanel, "Vibration");
            c.dataPrivacyButton = c.settingsPanel->AddChild("Privacy").AddComponent<engine::Button>();
            c.buttonActiveBackgroundImage = on;
            c.buttonPassiveBackgroundImage = off;
            controller = &c;
        });
        return *controller;
    }

    // Down and up use the same pointer id, 0. Callers check the outcome right away, with no Step
    // between, so a press must take effect at once.
    static void Press(const engine::Ref<engine::Button>& button) {
        button->PointerDown(0);
        button->PointerUp(0, true);
    }

    // The drawn state of a switch: "on", "off" or what is wrong with it.
    std::string Drawn(const engine::Ref<engine::Button>& button) const {
        const auto* background = button->GetComponent<engine::Image>();
        const glm::vec3 knob = button->transform().Find("Knob")->LocalPosition();
        // Checked first, so a knob off its line is reported even when its x and the picture agree.
        // A switch is on at x -25 and off at 25; any other pairing with the picture is mixed.
        if (knob.y != 7.f || knob.z != 3.f) {
            return "knob moved off its line";
        }
        if (background->Sprite() == on && knob.x == -25.f) {
            return "on";
        }
        if (background->Sprite() == off && knob.x == 25.f) {
            return "off";
        }
        return "mixed";
    }

    // An empty optional means the key is absent, while a stored 0 is a value: EXPECT_FALSE on
    // these results checks for absence, not for off.
    std::optional<std::string> Stored(const char* key) { return store().GetString(key); }
    std::optional<int> StoredSwitch(const char* key) { return store().GetInt(key); }

    engine::SpritePtr on = Picture("on");
    engine::SpritePtr off = Picture("off");
};

TEST_F(SettingsControllerTest, TheFirstCreationOnADeviceDrawsEverySwitchOnAndWritesNoSecondCopy) {
    SettingsController& settings = Create();
    EXPECT_EQ(Stored("settings-first-run"), "True");
    EXPECT_FALSE(Stored("audio-settings"));
    EXPECT_FALSE(Stored("haptic-settings"));
    EXPECT_EQ(Drawn(settings.audioButton), "on");
    EXPECT_EQ(Drawn(settings.musicButton), "on");
    EXPECT_EQ(Drawn(settings.hapticButton), "on");
    EXPECT_FALSE(settings.settingsPanel->ActiveSelf()) << "hidden at start";
}

TEST_F(SettingsControllerTest, AnOlderSavesSwitchesAreCarriedOverOnceAndAnOffOnEitherSideStaysOff) {
    // Off wins over on: an old True with a publisher value of 0 is drawn off, and so is an old
    // false with 1. Letter case does not matter, as False, false and TRUE show, and a switch
    // stored nowhere is on.
    const struct {
        std::optional<const char*> audio;
        std::optional<const char*> haptic;
        std::optional<int> publisherSound;
        const char* drawnAudio;
        const char* drawnHaptic;
    } cases[] = {{"True", "False", std::nullopt, "on", "off"},
                 {"false", std::nullopt, 1, "off", "on"},
                 {"True", "TRUE", 0, "off", "on"},
                 {std::nullopt, std::nullopt, std::nullopt, "on", "on"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.audio.value_or("-") << " " << c.haptic.value_or("-"));
        store().DeleteAll();
        // Marks the settings as created before, so the case is a later run with an older save
        // rather than a first run.
        store().SetString("settings-first-run", "True");
        if (c.audio) {
            store().SetString("audio-settings", *c.audio);
        }
        if (c.haptic) {
            store().SetString("haptic-settings", *c.haptic);
        }
        if (c.publisherSound) {
            store().SetInt("SOUNDEFFECT1", *c.publisherSound);
        }
        SettingsController& settings = Create();
        EXPECT_EQ(Drawn(settings.audioButton), c.drawnAudio);
        EXPECT_EQ(Drawn(settings.hapticButton), c.drawnHaptic);
        EXPECT_FALSE(Stored("audio-settings")) << "one truth: the old copy goes";
        EXPECT_FALSE(Stored("haptic-settings"));
        // The old keys are gone by now, so the second creation can repeat an off state only from
        // where the first one carried it.
        engine::Destroy(settings.gameObject());
        Step();
        // Carried over, not re-read: a second creation draws the same.
        SettingsController& again = Create();
        EXPECT_EQ(Drawn(again.audioButton), c.drawnAudio);
        EXPECT_EQ(Drawn(again.hapticButton), c.drawnHaptic);
        engine::Destroy(again.gameObject());
        Step();
    }
}

TEST_F(SettingsControllerTest, EachPressFlipsTheSharedSwitchAndAChangeMadeElsewhereIsDrawnToo) {
    SettingsController& settings = Create();
    // The panel starts hidden, so it is opened before the switches inside it are pressed.
    Press(settings.settingsButton);
    using Vantor::PlayerSwitches;
    const struct {
        engine::Ref<engine::Button> pressed;
        const char* key;
        PlayerSwitches::Switch which;
    } switches[] = {{settings.audioButton, "SOUNDEFFECT1", PlayerSwitches::Switch::SoundEffect},
                    {settings.musicButton, "SOUNDMUSIC1", PlayerSwitches::Switch::SoundMusic},
                    {settings.hapticButton, "VIBRATION1", PlayerSwitches::Switch::Vibration}};
    for (const auto& s : switches) {
        SCOPED_TRACE(s.key);
        Press(s.pressed);
        EXPECT_EQ(StoredSwitch(s.key), 0);
        EXPECT_EQ(Drawn(s.pressed), "off");
        Press(s.pressed);
        EXPECT_EQ(StoredSwitch(s.key), 1) << "two presses leave it as it was";
        EXPECT_EQ(Drawn(s.pressed), "on");
        // The publisher's panel writes the same switch.
        PlayerSwitches::Set(s.which, false);
        // No press happens here, so the controller must redraw on a change it did not make.
        EXPECT_EQ(Drawn(s.pressed), "off");
        // Puts the switch back on, which the check of all three after the loop needs.
        PlayerSwitches::Set(s.which, true);
    }
    EXPECT_EQ(settings.AudioStatus() && settings.MusicStatus() && settings.HapticStatus(), true);
}

TEST_F(SettingsControllerTest, TheSettingsButtonOpensThePanelAndCloseHidesIt) {
    SettingsController& settings = Create();
    Press(settings.settingsButton);
    EXPECT_TRUE(settings.settingsPanel->ActiveSelf());
    Press(settings.closeButton);
    EXPECT_FALSE(settings.settingsPanel->ActiveSelf());
    settings.PanelShow(true);
    EXPECT_TRUE(settings.settingsPanel->ActiveSelf());
}

TEST_F(SettingsControllerTest, WithoutThePublishersPanelDataPrivacyWarnsAndKeepsThePanelOpen) {
    SettingsController& settings = Create();
    Press(settings.settingsButton);
    Press(settings.dataPrivacyButton);
    EXPECT_TRUE(log.Contains("publisher's settings panel is not available", engine::LogLevel::Warning));
    EXPECT_TRUE(settings.settingsPanel->ActiveSelf());
}

TEST_F(SettingsControllerTest, ADestroyedControllerLeavesTheButtonsAlone) {
    SettingsController& settings = Create();
    const engine::Ref<engine::Button> audio = settings.audioButton;
    engine::Ref<engine::GameObject> keep = scene().CreateObject("Keep");
    // Moved under another object, the button outlives the controller's object and can still be
    // pressed.
    audio->transform().SetParent(&keep->transform());
    engine::Destroy(settings.gameObject());
    Step();
    ASSERT_TRUE(audio);
    Press(audio);
    EXPECT_FALSE(StoredSwitch("SOUNDEFFECT1")) << "nothing written by a controller that is gone";
}

} // namespace
} // namespace Controllers
