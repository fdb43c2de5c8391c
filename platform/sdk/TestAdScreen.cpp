/*
 * Assembles a full-screen advertisement from UI objects and plays it on unscaled time until it is
 * closed or destroyed. Build makes the object tree, ties the buttons to the component and suspends
 * the game's input as its last act. From then on Update adds to the elapsed time, raises finished
 * once and has Refresh bring the widgets in line with that time. The input comes back through
 * Close or, for a screen destroyed while still open, through OnDestroy; the closed flag decides
 * which of the two does it.
 */
#include "platform/sdk/TestAdScreen.h"

#include "platform/core/Application.h"
#include "platform/graphics/Color.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteFactory.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {
namespace {

constexpr int kSortingOrder = 30000;
constexpr Color kShade = Color::Rgb(0x0B1020);
constexpr Color kCard = Color::Rgb(0x1F2937);
constexpr Color kAccentInterstitial = Color::Rgb(0x0A84FF);
constexpr Color kAccentRewarded = Color::Rgb(0xFF9F0A);
constexpr Color kMuted = Color::Rgb(0x9CA3AF);

// The sprite is made at the first call and kept in a static, so later screens share it. Its users
// draw it sliced, which lets one small square serve the card, the badge and the bars without
// stretching the corners.
SpritePtr Rounded() {
    static const SpritePtr sprite = SpriteFactory::RoundedRect(64, 64, 24);
    return sprite;
}
SpritePtr Round() {
    static const SpritePtr sprite = SpriteFactory::Circle(128);
    return sprite;
}
SpritePtr Triangle() {
    static const SpritePtr sprite =
        SpriteFactory::Polygon("AdPlay", 128, 128, {{34.f, 18.f}, {112.f, 64.f}, {34.f, 110.f}});
    return sprite;
}

// The same anchor goes in for both corners, so size is absolute and position is the offset of the
// object's centre from that anchor. The close button, anchored at the top right with offset -110
// and size 120, therefore covers 50 to 170 units in from both edges.
GameObject& Place(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    GameObject& go = parent.AddChild(std::move(name));
    RectTransform::Of(go).Place(anchor, anchor, {0.5f, 0.5f}, position, size);
    return go;
}

Image& Picture(GameObject& go, SpritePtr sprite, Color color, bool sliced = false) {
    Image& image = go.AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    if (sliced) {
        image.SetType(ImageType::Sliced);
    }
    return image;
}

// Labels take no pointer: a caption lies over its button, and as a raycast target it would catch
// the tap meant for the button.
Text& Label(GameObject& go, std::string text, float size, Color color, bool bold = true) {
    Text& label = go.AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

} // namespace

TestAdScreen& TestAdScreen::Build(GameObject& parent, const Content& content) {
    GameObject& root = parent.AddChild(content.rewarded ? "TestRewardedAd" : "TestInterstitialAd");
    root.AddComponent<Canvas>().SetSortingOrder(kSortingOrder);
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({1080.f, 1920.f});
    scaler.SetMatchWidthOrHeight(0.5f);
    TestAdScreen& screen = root.AddComponent<TestAdScreen>();
    screen._content = content;
    const Color accent = content.rewarded ? kAccentRewarded : kAccentInterstitial;

    // Catches every pointer: nothing under the ad is pressed through it.
    GameObject& backdrop = root.AddChild("Backdrop");
    RectTransform::Of(backdrop).Stretch();
    Picture(backdrop, nullptr, kShade);

    GameObject& card = Place(root, "Creative", {0.5f, 0.5f}, {0.f, 40.f}, {900.f, 1180.f});
    Picture(card, Rounded(), kCard, true);
    GameObject& badge = Place(card, "Badge", {0.5f, 1.f}, {0.f, -90.f}, {300.f, 84.f});
    Picture(badge, Rounded(), accent, true);
    Label(Place(badge, "Caption", {0.5f, 0.5f}, {0.f, 0.f}, {300.f, 84.f}), content.rewarded ? "REWARDED" : "AD", 42.f,
          Color::White());
    GameObject& disc = Place(card, "Picture", {0.5f, 0.5f}, {0.f, 170.f}, {380.f, 380.f});
    Picture(disc, Round(), accent);
    Picture(Place(disc, "Play", {0.5f, 0.5f}, {12.f, 0.f}, {200.f, 200.f}), Triangle(), Color::White());
    Label(Place(card, "Title", {0.5f, 0.5f}, {0.f, -110.f}, {820.f, 110.f}), "Test ad", 96.f, Color::White());
    Label(Place(card, "Network", {0.5f, 0.5f}, {0.f, -210.f}, {820.f, 60.f}),
          fmt::format("{} · {}", content.rewarded ? "Rewarded video" : "Interstitial", content.network), 44.f, kMuted,
          false);
    Label(Place(card, "CreativeId", {0.5f, 0.5f}, {0.f, -270.f}, {820.f, 50.f}), content.creative, 34.f, kMuted, false);

    GameObject& learn = Place(card, "LearnMore", {0.5f, 0.f}, {0.f, 140.f}, {560.f, 150.f});
    Picture(learn, Rounded(), accent, true);
    Button& learnButton = learn.AddComponent<Button>();
    Label(Place(learn, "Caption", {0.5f, 0.5f}, {0.f, 0.f}, {560.f, 150.f}), "LEARN MORE", 58.f, Color::White());

    GameObject& countdown = Place(root, "Countdown", {0.f, 1.f}, {300.f, -110.f}, {520.f, 90.f});
    // The countdown and the progress bar let pointers through as well; a tap on them lands on the
    // backdrop, which keeps it from the game.
    Picture(countdown, Rounded(), Color::Rgb(0x000000, 0.55f), true).SetRaycastTarget(false);
    screen._countdown = &Label(Place(countdown, "Caption", {0.5f, 0.5f}, {0.f, 0.f}, {500.f, 90.f}), "", 44.f,
                               Color::White());

    GameObject& close = Place(root, "Close", {1.f, 1.f}, {-110.f, -110.f}, {120.f, 120.f});
    Picture(close, Round(), Color::Rgb(0xFFFFFF, 0.92f));
    Label(Place(close, "Cross", {0.5f, 0.5f}, {0.f, 4.f}, {120.f, 120.f}), "\u00D7", 96.f, Color::Rgb(0x111827));
    screen._close = &close.AddComponent<Button>();

    GameObject& track = Place(root, "Progress", {0.5f, 0.f}, {0.f, 90.f}, {900.f, 24.f});
    Picture(track, Rounded(), Color::Rgb(0x374151), true).SetRaycastTarget(false);
    GameObject& fill = track.AddChild("Fill");
    RectTransform::Of(fill).Stretch();
    Image& bar = Picture(fill, nullptr, accent);
    // Refresh shows progress through the fill amount, which needs the Filled type; with a left
    // origin the bar grows to the right.
    bar.SetType(ImageType::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillOrigin(FillOrigin::Left);
    bar.SetRaycastTarget(false);
    screen._progress = &bar;

    // The handlers hold a Ref and test it before use, so a click raised after the screen is gone
    // does nothing.
    const Ref<TestAdScreen> self = &screen;
    screen._subscriptions.push_back(screen._close->onClick.Add([self] {
        if (self) {
            self->Close();
        }
    }));
    screen._subscriptions.push_back(learnButton.onClick.Add([self] {
        if (self) {
            self->clicked.Raise();
        }
    }));
    // Sets the first frame before any Update: without it the close button would be visible and the
    // countdown blank. With a skipAfter of 0 the button shows from the start.
    screen.Refresh();
    Input::SetGameInputSuspended(true);
    return screen;
}

// The smaller of the two times counts, so an ad shorter than its skip time can be closed at its
// end: duration 2 with skipAfter 3 opens the button at 2 seconds. After closing the answer stays
// false, which makes a second Close harmless.
bool TestAdScreen::CanClose() const {
    return !_closed && _elapsed >= std::min(_content.skipAfter, _content.duration);
}

void TestAdScreen::Close() {
    if (!CanClose()) {
        return;
    }
    // Set before the event goes out, so a handler that calls Close again or destroys the screen
    // neither raises closed twice nor resumes input twice. Input is resumed first, so handlers of
    // closed already run with it restored.
    _closed = true;
    Input::SetGameInputSuspended(false);
    closed.Raise();
}

// Covers a screen torn down while open, for example with its parent; input would otherwise stay
// suspended. No closed event is raised here.
void TestAdScreen::OnDestroy() {
    if (!_closed) {
        Input::SetGameInputSuspended(false);
    }
}

void TestAdScreen::Update() {
    if (_closed) {
        return;
    }
    _elapsed += Time::unscaledDeltaTime();
    // A duration of 0 finishes on the first Update. The flag is set before Refresh, so the caption
    // changes to the earned reward in the same frame, and finished comes before the headless
    // close.
    if (!_finished && _elapsed >= _content.duration) {
        _finished = true;
        finished.Raise();
    }
    Refresh();
    if (_finished && Application::IsHeadless()) {
        Close();
    }
}

void TestAdScreen::Refresh() {
    if (_close) {
        _close->gameObject().SetActive(CanClose());
    }
    if (_progress) {
        // A zero duration shows a full bar instead of dividing by zero.
        _progress->SetFillAmount(_content.duration > 0.f ? std::clamp(_elapsed / _content.duration, 0.f, 1.f) : 1.f);
    }
    if (!_countdown) {
        return;
    }
    // Rounded up, so the caption reaches 0 only when the time is really over: 4.2 seconds left
    // reads as 5.
    const int left = static_cast<int>(std::ceil(std::max(0.f, _content.duration - _elapsed)));
    const int skipIn = static_cast<int>(std::ceil(std::max(0.f, _content.skipAfter - _elapsed)));
    std::string text;
    if (_content.rewarded) {
        text = _finished ? "Reward earned" : fmt::format("Reward in {} s", left);
    } else {
        // An interstitial counts down to the close button first and then to its end. With duration
        // 5 and skipAfter 3, 1.5 seconds in reads "Close in 2 s" and 3.5 seconds in reads "Ad · 2
        // s".
        text = CanClose() ? fmt::format("Ad \u00B7 {} s", left) : fmt::format("Close in {} s", skipIn);
    }
    _countdown->SetText(std::move(text));
}

} // namespace engine
