/*
 * Draws a full-screen panel over the game with the test ad network's state, its ad units and its
 * last impressions, plus buttons that load and show ads. Build creates the objects once and wires
 * the clicks; Run carries out a click, and Refresh rewrites the texts from the network, after each
 * action and at a timed interval. Game input is suspended while the screen is up, and the closed
 * flag makes sure it is handed back once, by Close or by OnDestroy.
 */
#include "platform/sdk/TestAdDebugScreen.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/graphics/Color.h"
#include "platform/input/Input.h"
#include "platform/sdk/AdSdk.h"
#include "platform/sdk/TestAdNetwork.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteFactory.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

constexpr Color kShade = Color::Rgb(0x0B1020);
constexpr Color kCard = Color::Rgb(0x1F2937);
constexpr Color kAccent = Color::Rgb(0x0A84FF);
constexpr Color kRewarded = Color::Rgb(0xFF9F0A);
constexpr Color kBanner = Color::Rgb(0x30D158);
constexpr Color kMuted = Color::Rgb(0x9CA3AF);

// One sprite is shared by the panel and the tiles; they draw it sliced, so the corners keep their
// shape at any size.
SpritePtr Rounded() {
    static const SpritePtr sprite = SpriteFactory::RoundedRect(64, 64, 24);
    return sprite;
}

// Both anchors are the same point and the pivot is the centre, so position is the offset of the
// object's centre from that point. Under a top anchor, a negative y goes down.
GameObject& Place(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    GameObject& go = parent.AddChild(std::move(name));
    RectTransform::Of(go).Place(anchor, anchor, {0.5f, 0.5f}, position, size);
    return go;
}

// Rich text is off so that identifiers and error messages appear exactly as they are, even with
// angle brackets in them. Raycasts are off so that a caption doesn't take the press meant for the
// button under it.
Text& Label(GameObject& go, std::string text, float size, Color color, bool bold, bool left = false) {
    Text& label = go.AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetColor(color);
    label.SetRichText(false);
    label.SetRaycastTarget(false);
    if (left) {
        label.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Top);
    }
    return label;
}

// Pass label only for a caption that must change later; it receives a reference to the tile's
// text.
Button& ActionTile(GameObject& parent, const char* name, glm::vec2 position, Color color, std::string caption,
                   Ref<Text>* label = nullptr) {
    GameObject& tile = Place(parent, name, {0.5f, 1.f}, position, {460.f, 100.f});
    Image& image = tile.AddComponent<Image>();
    image.SetSprite(Rounded());
    image.SetType(ImageType::Sliced);
    image.SetColor(color);
    Text& text = Label(Place(tile, "Caption", {0.5f, 0.5f}, {0.f, 0.f}, {460.f, 100.f}), std::move(caption), 40.f,
                       Color::White(), true);
    if (label) {
        *label = &text;
    }
    return tile.AddComponent<Button>();
}

// Places a title and a text body below top, and returns the body for Refresh to fill. With top -20
// and height 200, the title is centred at -50 and the body at -190, covering -90 to -290; the next
// section can then start at -310.
Text& Section(GameObject& card, const char* name, const char* title, float top, float height) {
    Label(Place(card, std::string(name) + "Title", {0.5f, 1.f}, {0.f, top - 30.f}, {960.f, 60.f}), title, 40.f,
          kAccent, true, true);
    return Label(Place(card, name, {0.5f, 1.f}, {0.f, top - 70.f - height / 2.f}, {960.f, height}), "", 32.f,
                 Color::White(), false, true);
}

const char* ConsentRules(ConsentDialogState state) {
    switch (state) {
    case ConsentDialogState::Applies:
        return "apply";
    case ConsentDialogState::DoesNotApply:
        return "do not apply";
    case ConsentDialogState::Unknown:
        break;
    }
    return "unknown";
}

// The result points into the given vector, or is null when no unit has the format. The vector must
// outlive the pointer, so don't pass a temporary.
const TestAdNetwork::UnitStatus* FirstOf(const std::vector<TestAdNetwork::UnitStatus>& units, std::string_view format) {
    const auto it = std::find_if(units.begin(), units.end(),
                                 [format](const TestAdNetwork::UnitStatus& u) { return u.format == format; });
    return it == units.end() ? nullptr : &*it;
}

} // namespace

TestAdDebugScreen& TestAdDebugScreen::Build(GameObject& parent, TestAdNetwork& network) {
    GameObject& root = parent.AddChild("TestAdDebugScreen");
    root.AddComponent<Canvas>().SetSortingOrder(SortingOrder);
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({1080.f, 1920.f});
    scaler.SetMatchWidthOrHeight(0.5f);
    TestAdDebugScreen& screen = root.AddComponent<TestAdDebugScreen>();

    // Catches every pointer: nothing under the screen is pressed through it.
    GameObject& backdrop = root.AddChild("Backdrop");
    RectTransform::Of(backdrop).Stretch();
    backdrop.AddComponent<Image>().SetColor(kShade.WithAlpha(0.97f));

    GameObject& card = root.AddChild("Card");
    RectTransform::Of(card).Stretch();
    Label(Place(card, "Title", {0.5f, 1.f}, {-60.f, -110.f}, {840.f, 100.f}), "Mediation debugger", 64.f,
          Color::White(), true);
    Label(Place(card, "Subtitle", {0.5f, 1.f}, {-60.f, -180.f}, {840.f, 50.f}),
          fmt::format("{} · test ad network", network.PlatformName()), 34.f, kMuted, false);

    GameObject& close = Place(card, "Close", {1.f, 1.f}, {-100.f, -120.f}, {120.f, 120.f});
    Image& closeImage = close.AddComponent<Image>();
    closeImage.SetSprite(SpriteFactory::Circle(128));
    closeImage.SetColor(Color::Rgb(0xFFFFFF, 0.92f));
    Label(Place(close, "Cross", {0.5f, 0.5f}, {0.f, 4.f}, {120.f, 120.f}), "\u00D7", 96.f, Color::Rgb(0x111827),
          true);
    screen._close = &close.AddComponent<Button>();

    GameObject& panel = Place(card, "Panel", {0.5f, 1.f}, {0.f, -1000.f}, {1020.f, 1560.f});
    Image& panelImage = panel.AddComponent<Image>();
    panelImage.SetSprite(Rounded());
    panelImage.SetType(ImageType::Sliced);
    panelImage.SetColor(kCard);
    panelImage.SetRaycastTarget(false);
    // A rectangle of no height on the panel's top edge: its children's offsets all count down from
    // that edge.
    GameObject& content = Place(panel, "Content", {0.5f, 1.f}, {0.f, 0.f}, {1020.f, 0.f});
    screen._state = &Section(content, "Sdk", "SDK", -20.f, 200.f);
    screen._units = &Section(content, "Units", "AD UNITS", -310.f, 360.f);

    // Centre of the first row of tiles. They are 100 high, so it covers -740 to -840, starting
    // where the units text ends; the rows are 120 apart, and the last ends at -1080, above the
    // impressions at -1130.
    const float rows = -790.f;
    // The slot index is the action's numeric value, so each value must be below this size. The
    // loop that wires the clicks relies on it when it casts the index back.
    screen._actions.resize(5);
    screen._actions[static_cast<int>(Action::LoadInterstitial)] =
        &ActionTile(content, "LoadInterstitial", {-240.f, rows}, kAccent, "LOAD INTER");
    screen._actions[static_cast<int>(Action::ShowInterstitial)] =
        &ActionTile(content, "ShowInterstitial", {240.f, rows}, kAccent, "SHOW INTER");
    screen._actions[static_cast<int>(Action::LoadRewarded)] =
        &ActionTile(content, "LoadRewarded", {-240.f, rows - 120.f}, kRewarded, "LOAD REWARDED");
    screen._actions[static_cast<int>(Action::ShowRewarded)] =
        &ActionTile(content, "ShowRewarded", {240.f, rows - 120.f}, kRewarded, "SHOW REWARDED");
    screen._actions[static_cast<int>(Action::ToggleBanner)] =
        &ActionTile(content, "ToggleBanner", {0.f, rows - 240.f}, kBanner, "SHOW BANNER", &screen._bannerCaption);
    screen._impressions = &Section(content, "Impressions", "LAST IMPRESSIONS", -1130.f, 340.f);

    // The callbacks hold this reference and test it, so a click that arrives after the screen has
    // gone does nothing.
    const Ref<TestAdDebugScreen> self = &screen;
    screen._subscriptions.push_back(screen._close->onClick.Add([self] {
        if (self) {
            self->Close();
        }
    }));
    for (int i = 0; i < static_cast<int>(screen._actions.size()); ++i) {
        screen._subscriptions.push_back(screen._actions[i]->onClick.Add([self, i] {
            if (self) {
                self->Run(static_cast<Action>(i));
            }
        }));
    }
    // The sections were built with empty texts; this fills them at once instead of at the first
    // timed refresh.
    screen.Refresh();
    Input::SetGameInputSuspended(true);
    return screen;
}

// An action outside the list throws std::out_of_range.
Button* TestAdDebugScreen::ActionButton(Action action) const { return _actions.at(static_cast<int>(action)).Get(); }

void TestAdDebugScreen::Run(Action action) {
    // Looked up at each use, since the SDKs can be replaced while the screen is up; it is null
    // when the test network isn't the one in use.
    TestAdNetwork* network = AdSdk::TestNetwork();
    if (!network) {
        return;
    }
    // Kept in a local until the end of the call, because unit points into it.
    const std::vector<TestAdNetwork::UnitStatus> units = network->Units();
    const bool rewarded = action == Action::LoadRewarded || action == Action::ShowRewarded;
    const char* format = action == Action::ToggleBanner ? "BANNER" : rewarded ? "REWARDED" : "INTER";
    // Only the first unit of a format can be driven from here, even when the network lists
    // several.
    const TestAdNetwork::UnitStatus* unit = FirstOf(units, format);
    if (!unit) {
        Log::Info("[TestAdNetwork] no {} ad unit in use", format);
        return;
    }
    switch (action) {
    case Action::LoadInterstitial:
        network->LoadInterstitial(unit->id);
        break;
    case Action::ShowInterstitial:
        network->ShowInterstitial(unit->id);
        break;
    case Action::LoadRewarded:
        network->LoadRewardedAd(unit->id);
        break;
    case Action::ShowRewarded:
        network->ShowRewardedAd(unit->id);
        break;
    case Action::ToggleBanner:
        if (network->IsBannerShown(unit->id)) {
            network->HideBanner(unit->id);
        } else {
            network->ShowBanner(unit->id);
        }
        break;
    }
    Refresh();
}

void TestAdDebugScreen::Refresh() {
    // Reset before the null check, so without a network the next try also waits a full interval. A
    // refresh after a click restarts the interval too.
    _sinceRefresh = 0.f;
    const TestAdNetwork* network = AdSdk::TestNetwork();
    if (!network) {
        return;
    }
    const SdkConfiguration& configuration = network->GetSdkConfiguration();
    const bool online = Application::InternetReachability() != NetworkReachability::NotReachable;
    if (_state) {
        _state->SetText(fmt::format(
            "Started: {}    SDK key: {}    Verbose log: {}\n"
            "User consent: {}\n"
            "Consent rules: {}    Age restricted: {}\n"
            "Country: {}    Network: {}",
            network->IsInitialized() ? "yes" : "no", network->HasSdkKey() ? "set" : "missing",
            network->VerboseLogging() ? "on" : "off",
            network->HasUserConsent() ? "given (personalised ads)" : "refused (non-personalised ads)",
            ConsentRules(configuration.consentDialogState), network->IsAgeRestrictedUser() ? "yes" : "no",
            configuration.countryCode.empty() ? "-" : configuration.countryCode, online ? "online" : "offline"));
    }
    const std::vector<TestAdNetwork::UnitStatus> units = network->Units();
    if (_units) {
        std::string text;
        for (const TestAdNetwork::UnitStatus& unit : units) {
            text += fmt::format("{}  {}\n    {} · loads {} · fills {} · last error: {}\n", unit.format, unit.id,
                                unit.state, unit.loads, unit.fills, unit.lastError.empty() ? "none" : unit.lastError);
        }
        _units->SetText(text.empty() ? "No ad unit in use yet." : text);
    }
    if (_impressions) {
        std::string text;
        const auto& impressions = network->Impressions();
        int shown = 0;
        // Walks back from the end of the list and stops after six: of ten impressions, the tenth
        // to the fifth are shown.
        for (auto it = impressions.rbegin(); it != impressions.rend() && shown < 6; ++it, ++shown) {
            text += fmt::format("{}  {}  ${:.6f}  {}\n", it->format, it->network, it->revenue, it->creative);
        }
        _impressions->SetText(text.empty() ? "No paid impression yet." : text);
    }
    if (_bannerCaption) {
        const TestAdNetwork::UnitStatus* bannerUnit = FirstOf(units, "BANNER");
        // Read from the network, not remembered from clicks, so the caption is also right after
        // the game itself shows or hides the banner.
        _bannerCaption->SetText(bannerUnit && network->IsBannerShown(bannerUnit->id) ? "HIDE BANNER" : "SHOW BANNER");
    }
}

void TestAdDebugScreen::Update() {
    // Without this return, an update between Close and the object's removal would suspend the
    // input again, and OnDestroy would not lift it because the screen counts as closed.
    if (_closed) {
        return;
    }
    // An ad shown from here gives the game its input back when it closes; the screen is still up.
    Input::SetGameInputSuspended(true);
    // Unscaled time keeps the texts current while game time is slowed or stopped.
    _sinceRefresh += Time::unscaledDeltaTime();
    if (_sinceRefresh >= RefreshInterval) {
        Refresh();
    }
}

void TestAdDebugScreen::Close() {
    if (_closed) {
        return;
    }
    // Set before Destroy so that a second Close does nothing and OnDestroy doesn't release input
    // that something else may have suspended since.
    _closed = true;
    Input::SetGameInputSuspended(false);
    Destroy(gameObject());
}

void TestAdDebugScreen::OnDestroy() {
    // Covers a screen destroyed without Close, for example along with its parent; otherwise the
    // game would stay without input.
    if (!_closed) {
        Input::SetGameInputSuspended(false);
    }
}

} // namespace engine
