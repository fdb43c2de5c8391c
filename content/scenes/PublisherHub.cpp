/*
 * Builds the publisher's service hub with its settings, consent and no-internet screens, and
 * composes the background music. RegisterPublisherHub stores BuildPublisherHub as a prefab
 * builder, which runs when that prefab is created. The builder registers the music, lets the
 * bootstrapper add the services, then builds the screens under the same root and hands their
 * widgets to the managers. The consent and no-internet screens look their managers up under the
 * root, so the services must exist before them.
 */
#include "content/scenes/PublisherHub.h"

#include "content/kit/UiKit.h"
#include "platform/audio/AudioSynth.h"
#include "platform/resources/AssetRegistry.h"
#include "content/kit/UiSprites.h"
#include "platform/core/GameObject.h"
#include "platform/resources/PrefabRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "publisher/services/GdprManager.h"
#include "publisher/services/NoInternetManager.h"
#include "publisher/services/SettingManager.h"
#include "publisher/services/VTBootstrapper.h"

#include <string>

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using namespace ui;

constexpr glm::vec2 kCenter{0.5f, 0.5f};
// Above the game's screens and the studio settings panel, below the advertisements.
constexpr int kSettingsOrder = 60;
// In front of the settings panel, which has the button for changing these choices.
constexpr int kConsentOrder = 65;
// In front of both other screens, since it blocks the whole game.
constexpr int kNoInternetOrder = 70;

// Points at components that belong to the scene's objects and owns nothing. SwitchTile fills both
// pointers, so its callers dereference them without a test.
struct Switch {
    engine::Button* button;
    engine::Text* state;
};

// A tile with a symbol, a caption and its state below; the tile's own colour shows the state.
Switch SwitchTile(GameObject& group, const char* name, const char* symbol, const char* caption, float x,
                  std::uint32_t accent) {
    GameObject& tile = Element(group, name, kCenter, {x, 30.f}, {210.f, 210.f});
    // White leaves a colour set later unchanged, so the tile can show its state exactly.
    Panel(tile, Color::White());
    auto& button = tile.AddComponent<engine::Button>();
    GameObject& icon = Element(tile, "Symbol", kCenter, {0.f, 25.f}, {200.f, 130.f});
    Label(icon, symbol, 96.f, Color::Rgb(accent));
    GameObject& title = Element(tile, "Caption", kCenter, {0.f, -60.f}, {200.f, 60.f});
    Label(title, caption, 30.f, Color::Rgb(Palette::kDarkText));
    // The state is a sibling of the tile, not its child, so it is placed in the group's
    // coordinates. The tile's lower edge is at 30 - 105 = -75 and the state's box starts at -85,
    // which leaves a gap of 10.
    GameObject& stateObject = Element(group, std::string(name) + "State", kCenter, {x, -115.f}, {210.f, 60.f});
    engine::Text& state = Label(stateObject, "ON", 40.f, Color::White());
    return {&button, &state};
}

// A consent choice as the panel reports it: its name on the left, ON or OFF on the right.
engine::Text& ConsentLine(GameObject& panel, const char* name, const char* caption, float y) {
    // The caption's box spans x -370 to 190 and the state's box 210 to 370, so a long caption has
    // 560 units before it comes near the state.
    GameObject& text = Element(panel, std::string(name) + "Caption", kCenter, {-90.f, y}, {560.f, 70.f});
    Label(text, caption, 40.f, Color::White().WithAlpha(0.9f), false)
        .SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    GameObject& state = Element(panel, name, kCenter, {290.f, y}, {160.f, 70.f});
    return Label(state, "ON", 44.f, Color::White());
}

// Builds the widgets first and wires them into a SettingManager at the end. The manager sits on
// the canvas, while all that is shown hangs under Content, so hiding the content leaves the
// manager active.
void BuildSettingsPanel(GameObject& root) {
    GameObject& canvas = ScreenCanvas(root, "VTSettingsCanvas", kSettingsOrder);
    GameObject& content = Stretched(canvas, "Content");
    GameObject& backdrop = Stretched(content, "CloseBlackBG");
    Picture(backdrop, nullptr, Color::Rgb(Palette::kShade, 0.7f));
    auto& closeBlackBG = backdrop.AddComponent<engine::Button>();
    // A white pressed tint changes nothing, so the dark area does not flash when a tap closes the
    // panel.
    closeBlackBG.colors.pressed = Color::White();

    // Created after the backdrop, so it lies in front of it and gets the taps inside its own area.
    GameObject& panel = Element(content, "Panel", kCenter, {0.f, 40.f}, {900.f, 1400.f});
    Panel(panel, Color::Rgb(Palette::kBackgroundBottom));
    // The panel itself swallows taps, so only the dark area around it closes.
    panel.AddComponent<engine::Button>().colors.pressed = Color::White();
    GameObject& title = Element(panel, "Title", {0.5f, 1.f}, {0.f, -100.f}, {700.f, 110.f});
    OutlinedLabel(title, "SETTINGS", 80.f, Color::White());

    GameObject& close = Element(panel, "CloseButton", {1.f, 1.f}, {-80.f, -80.f}, {110.f, 110.f});
    Picture(close, UiSprites::Circle(), Color::Rgb(Palette::kShade, 0.85f));
    auto& closeButton = close.AddComponent<engine::Button>();
    Label(Stretched(close, "Cross"), "X", 60.f, Color::White());

    GameObject& group = Element(panel, "PanelBts", kCenter, {0.f, 300.f}, {840.f, 380.f});
    // Tiles 210 wide at a spacing of 270 leave 60 between neighbours. The outer edges at 375
    // either side stay inside the group's half width of 420.
    const Switch sound = SwitchTile(group, "SoundEffect", "\xE2\x99\xAA", "SOUND", -270.f, Palette::kOrange);
    const Switch music = SwitchTile(group, "SoundMusic", "\xE2\x99\xAB", "MUSIC", 0.f, Palette::kGreen);
    const Switch vibration = SwitchTile(group, "Vibration", "\xE2\x89\x8B", "VIBRATION", 270.f, Palette::kRed);
    // The group is 380 high, so -190 centres this button on its lower edge. In the panel's
    // coordinates it spans y 65 to 155, above the privacy title, whose box ends at 10.
    engine::Button& lang = CaptionButton(group, "Lang", kCenter, {0.f, -190.f}, {300.f, 90.f},
                                         Color::Rgb(Palette::kGrey), "EN", 44.f);

    // What the player agreed to, a way to change it, and the page that explains it.
    GameObject& privacyTitle = Element(panel, "DataPrivacyTitle", kCenter, {0.f, -30.f}, {780.f, 80.f});
    OutlinedLabel(privacyTitle, "DATA PRIVACY", 52.f, Color::White());
    // The two lines are 80 apart and 70 high, so their boxes stay 10 clear of each other.
    engine::Text& adsConsent = ConsentLine(panel, "ConsentAds", "Personalised ads", -120.f);
    engine::Text& analyticsConsent = ConsentLine(panel, "ConsentAnalytics", "Analytics", -200.f);
    engine::Button& privacy = CaptionButton(panel, "DataPrivacy", kCenter, {0.f, -320.f}, {620.f, 110.f},
                                            Color::Rgb(Palette::kGreen), "CHANGE CHOICES", 46.f);
    engine::Button& policy = CaptionButton(panel, "PrivacyPolicy", kCenter, {0.f, -450.f}, {620.f, 110.f},
                                           Color::Rgb(Palette::kGrey), "PRIVACY POLICY", 46.f);

    GameObject& version = Element(panel, "Version", {0.5f, 0.f}, {0.f, 80.f}, {820.f, 80.f});
    engine::Text& versionText = Label(version, "", 34.f, Color::White().WithAlpha(0.8f), false);
    // Label turned pointers off, but this text is the button's own graphic. Without this line
    // nothing here would receive the tap.
    versionText.SetRaycastTarget(true);
    auto& versionButton = version.AddComponent<engine::Button>();
    versionButton.colors.pressed = Color::White();

    auto& settings = canvas.AddComponent<Vantor::SettingManager>();
    settings.content = content;
    settings.bClose = closeButton;
    settings.bCloseBlackBG = closeBlackBG;
    settings.bDataPrivacy = privacy;
    settings.bPrivacyPolicy = policy;
    settings.tConsentAds = adsConsent;
    settings.tConsentAnalytics = analyticsConsent;
    settings.bSoundEffect = *sound.button;
    settings.bSoundMusic = *music.button;
    settings.bVibration = *vibration.button;
    settings.tSoundEffectState = *sound.state;
    settings.tSoundMusicState = *music.state;
    settings.tVibrationState = *vibration.state;
    settings.panelBts = group;
    settings.bLang = lang;
    settings.tVersion = versionText;
    settings.bVersion = versionButton;
    // ScreenCanvas added this scaler, so the lookup finds it on the same object.
    settings.canvasScaler = canvas.GetComponent<engine::CanvasScaler>();
    // The panel starts hidden. This comes after the wiring, and it switches off the content and
    // not the canvas that carries the manager.
    content.SetActive(false);
}

// A row with a caption and a pill that shows and flips one consent choice.
engine::Button& ConsentRow(GameObject& panel, const char* name, const char* caption, float y, engine::Text*& state) {
    GameObject& text = Element(panel, std::string(name) + "Caption", kCenter, {-130.f, y}, {520.f, 110.f});
    Label(text, caption, 40.f, Color::White(), false)
        .SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    GameObject& pill = Element(panel, name, kCenter, {270.f, y}, {200.f, 100.f});
    // White again, so that a colour given to the pill later appears as it is.
    Panel(pill, Color::White());
    auto& button = pill.AddComponent<engine::Button>();
    // The text goes back through the reference parameter because the return value is already the
    // button. It fills the pill and ignores pointers, so a tap on the word still flips the choice.
    state = &Label(Stretched(pill, "State"), "ON", 44.f, Color::Rgb(Palette::kDarkText));
    return button;
}

// What refusing a choice changes, under its row.
void ConsentHint(GameObject& panel, const char* name, const char* text, float y) {
    GameObject& hint = Element(panel, name, kCenter, {0.f, y}, {800.f, 60.f});
    Label(hint, text, 30.f, Color::White().WithAlpha(0.7f), false)
        .SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
}

// Needs a GdprManager somewhere under the root, since it ends by giving that manager the screen,
// the two choice buttons with their texts, and the confirm button.
void BuildConsentScreen(GameObject& root) {
    GameObject& canvas = ScreenCanvas(root, "ConsentCanvas", kConsentOrder);
    GameObject& screen = Stretched(canvas, "Screen");
    Picture(screen, nullptr, Color::Rgb(Palette::kShade, 0.8f));
    // No action is attached to this button here. It covers the screen to catch taps that miss the
    // real buttons, and its white tint keeps it from flashing.
    screen.AddComponent<engine::Button>().colors.pressed = Color::White();
    GameObject& panel = Element(screen, "Panel", kCenter, {0.f, 0.f}, {900.f, 900.f});
    Panel(panel, Color::Rgb(Palette::kBackgroundBottom));
    GameObject& title = Element(panel, "Title", {0.5f, 1.f}, {0.f, -100.f}, {800.f, 110.f});
    OutlinedLabel(title, "DATA PRIVACY", 72.f, Color::White());
    GameObject& intro = Element(panel, "Intro", {0.5f, 1.f}, {0.f, -210.f}, {800.f, 100.f});
    Label(intro, "Choose what we may use your data for.", 38.f, Color::White().WithAlpha(0.85f), false);

    // Both stay null until ConsentRow sets them, so the assignments at the end have to come after
    // the two rows are built.
    engine::Text* adsState = nullptr;
    engine::Text* analyticsState = nullptr;
    engine::Button& ads = ConsentRow(panel, "Ads", "Personalised ads", 120.f, adsState);
    // Each hint is centred 75 below its row: 120 goes with 45, and -70 with -145. Moving a row
    // means moving its hint by the same amount.
    ConsentHint(panel, "AdsHint", "Off: ads still show, chosen without your data.", 45.f);
    engine::Button& analytics = ConsentRow(panel, "Analytics", "Analytics", -70.f, analyticsState);
    ConsentHint(panel, "AnalyticsHint", "Off: no play statistics are recorded.", -145.f);
    engine::Button& accept = CaptionButton(panel, "Accept", {0.5f, 0.f}, {0.f, 110.f}, {560.f, 130.f},
                                           Color::Rgb(Palette::kGreen), "CONFIRM", 56.f);

    // The argument true also finds a manager on an inactive object. The result is used directly,
    // so the services must already have been built.
    auto* gdpr = root.GetComponentInChildren<Vantor::GdprManager>(true);
    gdpr->screen = screen;
    gdpr->bAds = ads;
    gdpr->bAnalytics = analytics;
    gdpr->bAccept = accept;
    gdpr->tAds = *adsState;
    gdpr->tAnalytics = *analyticsState;
}

// The background music: a soft eight-second loop, a bass line under a pentatonic arpeggio.
engine::AudioClipPtr MusicLoop() {
    using Note = engine::AudioSynth::Note;
    using Wave = engine::AudioSynth::Wave;
    std::vector<Note> notes;
    const float bass[] = {130.81f, 110.00f, 87.31f, 98.00f}; // C3 A2 F2 G2, two seconds each
    // Row and bass note share the bar's index, and each row begins two octaves above its bass:
    // 130.81 * 4 is about 523.25. Reordering one list means reordering the other.
    const float melody[][4] = {{523.25f, 659.25f, 783.99f, 659.25f},
                               {440.00f, 523.25f, 659.25f, 523.25f},
                               {349.23f, 440.00f, 523.25f, 440.00f},
                               {392.00f, 493.88f, 587.33f, 493.88f}};
    for (int bar = 0; bar < 4; ++bar) {
        // Bars start at 0, 2, 4 and 6 seconds. A bass note of 1.95 seconds ends just before the
        // next bar, and the last one ends at 7.95, inside the loop.
        const float t = 2.f * static_cast<float>(bar);
        notes.push_back({.frequency = bass[bar], .duration = 1.95f, .volume = 0.16f, .wave = Wave::Triangle,
                         .attack = 0.05f, .release = 0.6f, .start = t});
        // Eight steps of a quarter second fill the bar, and step % 4 plays the four-note figure
        // twice. The last note starts at 6 + 1.75 = 7.75 and ends at 7.99, so nothing runs past
        // eight seconds.
        for (int step = 0; step < 8; ++step) {
            notes.push_back({.frequency = melody[bar][step % 4], .duration = 0.24f, .volume = 0.07f,
                             .attack = 0.01f, .release = 0.18f, .start = t + 0.25f * static_cast<float>(step)});
        }
    }
    return engine::AudioSynth::Clip("Cascade", notes);
}

void BuildNoInternetScreen(GameObject& root) {
    GameObject& canvas = ScreenCanvas(root, "NoInternetCanvas", kNoInternetOrder);
    GameObject& screen = Stretched(canvas, "Screen");
    Picture(screen, nullptr, Color::Rgb(Palette::kShade, 0.92f));
    // It covers the game: taps must not reach what is below.
    screen.AddComponent<engine::Button>().colors.pressed = Color::White();
    GameObject& title = Element(screen, "Title", kCenter, {0.f, 80.f}, {960.f, 140.f});
    OutlinedLabel(title, "NO INTERNET", 90.f, Color::White());
    GameObject& text = Element(screen, "Text", kCenter, {0.f, -60.f}, {900.f, 120.f});
    Label(text, "Check your connection to keep playing.", 44.f, Color::White(), false);
    // The manager's canvas field receives the full-screen child, not the canvas object itself. As
    // with the consent screen, the manager must already be under the root.
    root.GetComponentInChildren<Vantor::NoInternetManager>(true)->canvas = screen;
}

} // namespace

void BuildPublisherHub(GameObject& root) {
    // A clip already registered under this name is kept, so building the hub again does not
    // compose the music again. The check comes first so that the clip can be found by the time the
    // services are created.
    if (!engine::AssetRegistry<engine::AudioClip>::Find("Sounds/Musics/Cascade")) {
        engine::AssetRegistry<engine::AudioClip>::Register("Sounds/Musics/Cascade", MusicLoop());
    }
    // Adds the service components that the consent and no-internet builders search for, so it has
    // to run before them.
    Vantor::VTBootstrapper::BuildHub(root);
    BuildSettingsPanel(root);
    BuildConsentScreen(root);
    BuildNoInternetScreen(root);
}

// Registers the builder without running it. The lookup makes a second call do nothing, for example
// when the build list is made twice in one run.
void RegisterPublisherHub() {
    if (!engine::PrefabRegistry::Find(Vantor::VTBootstrapper::ResourceName)) {
        engine::PrefabRegistry::Register({std::string(Vantor::VTBootstrapper::ResourceName), &BuildPublisherHub});
    }
}

} // namespace game
