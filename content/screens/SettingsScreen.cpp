#include "content/screens/SettingsScreen.h"

#include "content/kit/UiKit.h"
#include "content/kit/UiSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/SettingsController.h"

namespace game::ui {
namespace {

using engine::Color;
using engine::GameObject;

constexpr glm::vec2 kCenter{0.5f, 0.5f};

// A caption on the left of the panel and a switch on the right: the switch's own image is its
// background, its knob the second image. The settings place the knob at -25 when a switch is on; the
// knob's track is mirrored so that "on" reads the way every phone shows it, knob on the right.
engine::Button& SwitchRow(GameObject& panel, const char* name, const char* caption, float y) {
    GameObject& text = Element(panel, name, kCenter, {-150.f, y}, {420.f, 100.f});
    Label(text, caption, 54.f, Color::Rgb(Palette::kDarkText))
        .SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    GameObject& toggle =
        Element(panel, (std::string(name) + "Switch").c_str(), kCenter, {240.f, y}, {150.f, 80.f});
    Picture(toggle, UiSprites::SwitchOn(), Color::White());
    GameObject& track = Stretched(toggle, "Track");
    track.transform().SetLocalScale({-1.f, 1.f, 1.f});
    GameObject& knob = Element(track, "Knob", kCenter, {-25.f, 0.f}, {70.f, 70.f});
    Picture(knob, UiSprites::Circle(), Color::White()).SetRaycastTarget(false);
    return toggle.AddComponent<engine::Button>();
}

} // namespace

void BuildSettingsScreen(GameObject& uiRoot, engine::Button* settingsButton) {
    GameObject& canvas = ScreenCanvas(uiRoot, "SettingsCanvas", 40);
    GameObject& panelRoot = Stretched(canvas, "SettingsPanel");
    Picture(Stretched(panelRoot, "Backdrop"), nullptr, Color::Rgb(Palette::kShade, 0.55f));
    GameObject& panel = Element(panelRoot, "Panel", kCenter, {0.f, 140.f}, {840.f, 760.f});
    Panel(panel, Color::White().WithAlpha(0.92f));
    GameObject& title = Element(panel, "Title", {0.5f, 1.f}, {0.f, -95.f}, {700.f, 100.f});
    Label(title, "SETTINGS", 76.f, Color::Rgb(Palette::kDarkText));

    GameObject& close = Element(panel, "CloseButton", {1.f, 1.f}, {-80.f, -80.f}, {100.f, 100.f});
    Picture(close, UiSprites::Circle(), Color::Rgb(Palette::kShade, 0.8f));
    auto& closeButton = close.AddComponent<engine::Button>();
    GameObject& cross = Stretched(close, "Cross");
    Label(cross, "X", 56.f, Color::White());

    engine::Button& audio = SwitchRow(panel, "Sound", "SOUND", 130.f);
    engine::Button& music = SwitchRow(panel, "Music", "MUSIC", 0.f);
    engine::Button& haptic = SwitchRow(panel, "Vibration", "VIBRATION", -130.f);
    // Opens the publisher's settings panel: the same switches, the consent choices, the privacy page.
    engine::Button& privacy = CaptionButton(panel, "DataPrivacyButton", {0.5f, 0.f}, {0.f, 85.f},
                                            {560.f, 110.f}, Color::Rgb(Palette::kGrey), "DATA PRIVACY", 48.f);

    auto& settings = canvas.AddComponent<Controllers::SettingsController>();
    settings.settingsPanel = panelRoot;
    settings.settingsButton = settingsButton;
    settings.closeButton = closeButton;
    settings.audioButton = audio;
    settings.musicButton = music;
    settings.hapticButton = haptic;
    settings.dataPrivacyButton = privacy;
    settings.buttonActiveBackgroundImage = UiSprites::SwitchOn();
    settings.buttonPassiveBackgroundImage = UiSprites::SwitchOff();
}

} // namespace game::ui
