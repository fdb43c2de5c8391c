/*
 * Builds a settings panel with a sound and a vibration switch, presses its buttons and compares
 * two things: the texts in the store and what each switch draws. Create makes the controller with
 * its buttons, Press sends pointer events to one of them, Stored reads the store and Drawn turns
 * picture and knob position into one word. A first creation writes the defaults, so tests about
 * stored values must fill the store before they call Create.
 */
#include "screens/SettingsController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/framework/FrameworkFixture.h"

#include <memory>
#include <optional>
#include <string>

namespace Controllers {
namespace {

// Both pictures hold the same single white pixel. Drawn compares the pointers, so the two still
// count as different.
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
        // Only x tells on from off. The odd values for y and z reveal a redraw that overwrites the
        // whole position instead of x alone.
        knob.transform().SetLocalPosition({0.f, 7.f, 3.f});
        return object.AddComponent<engine::Button>();
    }

    SettingsController& Create() {
        SettingsController* controller = nullptr;
        Build("Settings", [&](engine::GameObject& object) {
            // The references are filled in the same callback that adds the component. The pointer
            // carries the controller out of the callback so that Create can return it.
            auto& c = object.AddComponent<SettingsController>();
            c.settingsPanel = object.AddChild("Panel");
            c.settingsButton = object.AddChild("Open").AddComponent<engine::Button>();
            c.closeButton = c.settingsPanel->AddChild("Close").AddComponent<engine::Button>();
            c.audioButton = Switch(*c.settingsPanel, "Sound");
            c.hapticButton = Switch(*c.settingsPanel, "Vibration");
            c.dataPrivacyButton = c.settingsPanel->AddChild("Privacy").AddComponent<engine::Button>();
            c.buttonActiveBackgroundImage = on;
            c.buttonPassiveBackgroundImage = off;
            controller = &c;
        });
        return *controller;
    }

    // Goes through pointer down and up instead of raising the click event, so the button's own
    // press handling is part of each test.
    static void Press(const engine::Ref<engine::Button>& button) {
        button->PointerDown(0);
        button->PointerUp(0, true);
    }

    // The drawn state of a switch: "on", "off" or what is wrong with it.
    std::string Drawn(const engine::Ref<engine::Button>& button) const {
        const auto* background = button->GetComponent<engine::Image>();
        const glm::vec3 knob = button->transform().Find("Knob")->LocalPosition();
        if (knob.y != 7.f || knob.z != 3.f) {
            return "knob moved off its line";
        }
        // Picture and knob must agree: the "on" picture with the knob at -25, or the "off" picture
        // with it at 25. The "on" picture with the knob at 25 gives "mixed", as does a knob
        // stopped halfway.
        if (background->Sprite() == on && knob.x == -25.f) {
            return "on";
        }
        if (background->Sprite() == off && knob.x == 25.f) {
            return "off";
        }
        return "mixed";
    }

    std::optional<std::string> Stored(const char* key) { return store().GetString(key); }

    engine::SpritePtr on = Picture("on");
    engine::SpritePtr off = Picture("off");
};

TEST_F(SettingsControllerTest, TheFirstCreationOnADeviceStoresBothSwitchesOn) {
    SettingsController& settings = Create();
    EXPECT_EQ(Stored("audio-settings"), "True");
    EXPECT_EQ(Stored("haptic-settings"), "True");
    EXPECT_EQ(Stored("settings-first-run"), "True");
    EXPECT_EQ(Drawn(settings.audioButton), "on");
    EXPECT_EQ(Drawn(settings.hapticButton), "on");
    EXPECT_FALSE(settings.settingsPanel->ActiveSelf()) << "hidden at start";
}

TEST_F(SettingsControllerTest, LaterCreationsDrawTheStoredSwitches) {
    const struct {
        const char* audio;
        const char* haptic;
        const char* drawnAudio;
        const char* drawnHaptic;
    } cases[] = {
        {"True", "False", "on", "off"}, {"false", "TRUE", "off", "on"}, {"False", "False", "off", "off"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.audio << " " << c.haptic);
        // With this mark present the controller takes the stored switches as they are. Without it,
        // Create would count as the first on the device and store "True" for both.
        store().SetString("settings-first-run", "True");
        store().SetString("audio-settings", c.audio);
        store().SetString("haptic-settings", c.haptic);
        SettingsController& settings = Create();
        EXPECT_EQ(Drawn(settings.audioButton), c.drawnAudio);
        EXPECT_EQ(Drawn(settings.hapticButton), c.drawnHaptic);
        // The odd spellings matter here: "false" and "TRUE" must be understood, yet stay in the
        // store letter for letter.
        EXPECT_EQ(Stored("audio-settings"), c.audio) << "nothing rewritten";
        engine::Destroy(settings.gameObject());
        // Lets a frame pass after Destroy, so that the next case starts without this controller.
        Step();
    }
}

TEST_F(SettingsControllerTest, EachPressInvertsStoresAndRedrawsItsOwnSwitch) {
    SettingsController& settings = Create();
    Press(settings.settingsButton);
    const struct {
        engine::Ref<engine::Button> pressed;
        const char* key;
        engine::Ref<engine::Button> other;
        const char* otherKey;
    } switches[] = {{settings.audioButton, "audio-settings", settings.hapticButton, "haptic-settings"},
                    {settings.hapticButton, "haptic-settings", settings.audioButton, "audio-settings"}};
    // Both switches start on. The second press brings the first switch back to "True", so the next
    // round can expect the other one to be on.
    for (const auto& s : switches) {
        SCOPED_TRACE(s.key);
        Press(s.pressed);
        EXPECT_EQ(Stored(s.key), "False");
        EXPECT_EQ(Drawn(s.pressed), "off");
        EXPECT_EQ(Stored(s.otherKey), "True");
        EXPECT_EQ(Drawn(s.other), "on");
        Press(s.pressed);
        EXPECT_EQ(Stored(s.key), "True") << "two presses leave it as it was";
        EXPECT_EQ(Drawn(s.pressed), "on");
    }
    EXPECT_EQ(Stored("settings-first-run"), "True");
}

TEST_F(SettingsControllerTest, TheSettingsButtonOpensThePanelAndCloseHidesIt) {
    SettingsController& settings = Create();
    Press(settings.settingsButton);
    EXPECT_TRUE(settings.settingsPanel->ActiveSelf());
    Press(settings.closeButton);
    EXPECT_FALSE(settings.settingsPanel->ActiveSelf());
    // The panel can also be opened by a direct call, without its button.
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
    // Copied before the controller goes, since `settings` can't be used after Destroy. The new
    // parent below keeps the button out of the destroyed object's children.
    const engine::Ref<engine::Button> audio = settings.audioButton;
    engine::Ref<engine::GameObject> keep = scene().CreateObject("Keep");
    audio->transform().SetParent(&keep->transform());
    engine::Destroy(settings.gameObject());
    Step();
    // Shows that the button itself survived. Otherwise the press would prove nothing about the
    // controller's handler.
    ASSERT_TRUE(audio);
    Press(audio);
    // "True" is what the first creation stored. A handler still attached would have turned it into
    // "False".
    EXPECT_EQ(Stored("audio-settings"), "True");
}

} // namespace
} // namespace Controllers
