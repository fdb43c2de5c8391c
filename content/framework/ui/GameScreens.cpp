/*
 * Builds the game's screens in code, each on its own canvas under uiRoot, and wires them to the
 * UIManager. Screen makes a canvas with its view and flags, a Build function fills it with widgets
 * and stores the ones the view drives, and BuildGameScreens runs them in turn. The sorting orders
 * decide what covers what: level 10, currency 11, earn labels 15, start 20, tutorial 25, win and
 * fail 30.
 */
#include "content/framework/ui/GameScreens.h"

#include "framework/ui/UICurrencyCanvas.h"
#include "framework/ui/UIFailCanvas.h"
#include "framework/ui/UILevelCanvas.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIStartCanvas.h"
#include "framework/ui/UITutorialCanvas.h"
#include "framework/ui/UIWinCanvas.h"
#include "content/framework/currency/MoneyEarnLabel.h"
#include "content/kit/TextFit.h"
#include "content/kit/UiKit.h"
#include "content/kit/UiSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game::ui {
namespace {

using engine::Color;
using engine::GameObject;
namespace KUI = Keystone::Scripts::UI;

// Anchors are fractions of the parent with y growing upwards, so things hung from kTop take
// negative y offsets and things on kBottom positive ones.
constexpr glm::vec2 kCenter{0.5f, 0.5f};
constexpr glm::vec2 kTop{0.5f, 1.f};
constexpr glm::vec2 kBottom{0.5f, 0.f};

// Makes the part the six screens share, leaving a Build function to add the contents. The
// CanvasGroup goes on first, so it is already there when the view is added.
template <typename View>
View& Screen(GameObject& uiRoot, const char* name, int sortingOrder, const GameConfig::Screen& flags) {
    GameObject& canvas = ScreenCanvas(uiRoot, name, sortingOrder);
    canvas.AddComponent<engine::CanvasGroup>();
    View& view = canvas.AddComponent<View>();
    view.showOnLoad = flags.showOnLoad;
    view.showOnStart = flags.showOnStart;
    view.showOnSuccess = flags.showOnSuccess;
    view.showOnFail = flags.showOnFail;
    view.hasDelay = flags.hasDelay;
    view.delayDuration = flags.delayDuration;
    return view;
}

// A coin: its rim is the returned image, the face a child, so scaling the rim scales the coin.
engine::Image& Coin(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position, float size) {
    GameObject& rim = Element(parent, name, anchor, position, {size, size});
    engine::Image& image = Picture(rim, UiSprites::Circle(), Color::Rgb(Palette::kCoinRim));
    // Face, mark and font size are fractions of size, so the 84 coin of the money pill and the 96
    // coin of the result panels keep the same proportions.
    GameObject& face = Element(rim, "Face", kCenter, {0.f, 0.f}, glm::vec2(size * CoinProportions::kFace));
    Picture(face, UiSprites::Circle(), Color::Rgb(Palette::kCoinFace));
    GameObject& mark = Element(rim, "Mark", kCenter, {0.f, 0.f}, glm::vec2(size * CoinProportions::kMark));
    Label(mark, "$", size * CoinProportions::kMarkFont, Color::Rgb(Palette::kCoinRim));
    return image;
}

// Called before the panel is added in BuildWin and BuildFail, so the panel comes later among the
// canvas's children and lies over the shade.
void Backdrop(GameObject& canvas) {
    GameObject& backdrop = Stretched(canvas, "Backdrop");
    // Catches pointers, so nothing under a result screen is pressed through it.
    Picture(backdrop, nullptr, Color::Rgb(Palette::kShade, 0.55f));
}

// Hangs a captioned banner from the parent's top centre. The caption is stretched over the ribbon,
// so it follows if the ribbon's size changes.
GameObject& Ribbon(GameObject& parent, const char* name, glm::vec2 position, Color color,
                   const char* caption) {
    GameObject& ribbon = Element(parent, name, kTop, position, {820.f, 164.f});
    Picture(ribbon, UiSprites::Ribbon(), color);
    GameObject& text = Stretched(ribbon, "Caption");
    OutlinedLabel(text, caption, 68.f, Color::White());
    return ribbon;
}

// Fills the start screen. The play button goes to the view, while the settings button is only
// reported through out, for the caller to connect.
void BuildStart(GameObject& uiRoot, KUI::UIManager& manager, const GameConfig::Screens& config,
                GameScreens& out) {
    auto& start = Screen<KUI::UIStartCanvas>(uiRoot, "StartCanvas", 20, config.start);
    start.playButtonScaleMultiplier = config.playButtonScaleMultiplier;
    start.playButtonAnimSec = config.playButtonAnimSec;
    GameObject& canvas = start.gameObject();

    GameObject& playObject = Element(canvas, "PlayButton", kBottom, {0.f, 560.f}, {640.f, 180.f});
    Panel(playObject, Color::Rgb(Palette::kGreen));
    engine::Button& play = playObject.AddComponent<engine::Button>();
    // Shifted 40 to the right to leave room for the triangle. On the 640 wide button the icon
    // spans 46 to 110 from the left edge, and the caption begins at 320 + 40 - 250 = 110.
    GameObject& caption = Element(playObject, "Caption", kCenter, {40.f, 0.f}, {500.f, 140.f});
    OutlinedLabel(caption, "TAP TO PLAY", 66.f, Color::White());
    GameObject& icon = Element(playObject, "Icon", {0.f, 0.5f}, {78.f, 0.f}, {64.f, 64.f});
    // The picture is no raycast target, so a press on it meets the button's own panel.
    Picture(icon, UiSprites::PlayTriangle(), Color::White()).SetRaycastTarget(false);
    start.playButton = play;

    GameObject& gear = Element(canvas, "SettingsButton", {0.f, 1.f}, {110.f, -120.f}, {124.f, 124.f});
    Picture(gear, UiSprites::Circle(), Color::Rgb(Palette::kShade, 0.45f));
    out.settingsButton = &gear.AddComponent<engine::Button>();
    GameObject& gearIcon = Element(gear, "Icon", kCenter, {0.f, 0.f}, {88.f, 88.f});
    Picture(gearIcon, UiSprites::Gear(), Color::White()).SetRaycastTarget(false);
    manager.startCanvas = start;
}

// A coin and a gold amount beside it, the pair about the panel's centre line; returns the amount's
// label.
engine::Text& MoneyLine(GameObject& panel, const char* name, float y) {
    Coin(panel, "CoinIcon", kTop, {-100.f, y}, 96.f);
    GameObject& amount = Element(panel, name, kTop, {60.f, y}, {300.f, 120.f});
    return OutlinedLabel(amount, "0", 84.f, Color::Rgb(Palette::kMoney));
}

// The top bar: the money pill's place at the right; the level title is centred and stays clear of it.
constexpr float kMoneyPillRight = 30.f;
constexpr glm::vec2 kMoneyPillSize{340.f, 100.f};
constexpr float kMoneyAmountWidth = 226.f;
// The title is centred, so the space the pill takes on the right has to be given up on the left as
// well, hence the doubling. The pill and its margin take 30 + 340 = 370, and the last 40 leaves a
// gap of 20 on each side: the result is kReferenceWidth - 780.
constexpr float kTitleWidth = 2.f * (kReferenceWidth * 0.5f - kMoneyPillRight - kMoneyPillSize.x) - 40.f;

void BuildLevel(GameObject& uiRoot, KUI::UIManager& manager, const GameConfig::Screens& config) {
    auto& level = Screen<KUI::UILevelCanvas>(uiRoot, "LevelCanvas", 10, config.level);
    GameObject& label = Element(level.gameObject(), "LevelLabel", kTop, {0.f, -120.f}, {kTitleWidth, 110.f});
    engine::Text& title = OutlinedLabel(label, "Level 1", 64.f, Color::White());
    // A longer title shrinks to its box instead of running under the money pill.
    FitToWidth(title);
    level.levelTMP = {&title};
    manager.levelCanvas = level;
}

// Fills the money pill at the top right. The pill object is also returned through out, apart from
// the view that updates its number.
void BuildCurrency(GameObject& uiRoot, KUI::UIManager& manager, const GameConfig::Screens& config,
                   GameScreens& out) {
    auto& currency = Screen<KUI::UICurrencyCanvas>(uiRoot, "CurrencyCanvas", 11, config.currency);
    // The offset is to the pill's centre: -30 - 170 = -200 from the right edge, which leaves its
    // right side 30 from the screen's edge.
    GameObject& money = Element(currency.gameObject(), "Money", {1.f, 1.f},
                                {-kMoneyPillRight - kMoneyPillSize.x * 0.5f, -120.f}, kMoneyPillSize);
    Panel(money, Color::Rgb(Palette::kShade, 0.45f)).SetRaycastTarget(false);
    // The view receives the rim, so whatever it does to that image's scale carries the face and
    // the mark along.
    currency.coinIcon = Coin(money, "CoinIcon", {0.f, 0.5f}, {50.f, 0.f}, 84.f);
    // From just right of the coin to the pill's rounded end; long amounts shrink to fit.
    GameObject& amount = Element(money, "Amount", {0.f, 0.5f}, {214.f, 0.f}, {kMoneyAmountWidth, 90.f});
    // Left aligned, so the amount stays beside the coin as digits are added. The coin ends at 50 +
    // 42 = 92, and the text box runs from 214 - 113 = 101 to 327 on a pill 340 wide.
    engine::Text& text = OutlinedLabel(amount, "$0", 56.f, Color::Rgb(Palette::kMoney));
    text.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    FitToWidth(text);
    currency.currencyTMP = {&text};
    manager.currencyCanvas = currency;
    out.moneyCounter = &money;
}

// Fills the tap hint: a text panel below the middle of the screen and a ring with a dot above it.
void BuildTutorial(GameObject& uiRoot, KUI::UIManager& manager, const GameConfig::Screens& config) {
    auto& tutorial = Screen<KUI::UITutorialCanvas>(uiRoot, "TutorialCanvas", 25, config.tutorial);
    tutorial.showTutorialUntilThisLevel = config.showTutorialUntilThisLevel;
    GameObject& hint = Element(tutorial.gameObject(), "Hint", kCenter, {0.f, -260.f}, {900.f, 150.f});
    Panel(hint, Color::Rgb(Palette::kShade, 0.6f));
    GameObject& text = Stretched(hint, "Text");
    Label(text, "TAP TO SPIN FASTER", 56.f, Color::White());
    GameObject& ring = Element(tutorial.gameObject(), "TapRing", kCenter, {0.f, -60.f}, {140.f, 140.f});
    Picture(ring, UiSprites::Ring(), Color::White().WithAlpha(0.9f));
    // A child of the ring, so moving or scaling the ring takes the dot with it.
    GameObject& dot = Element(ring, "Dot", kCenter, {0.f, 0.f}, {56.f, 56.f});
    Picture(dot, UiSprites::Circle(), Color::White());
    // Called when the hint and the ring are in place. This canvas lies above the level and start
    // screens, and without this call it could catch the taps it asks for.
    PassPointersThrough(tutorial.gameObject());
    manager.tutorialCanvas = tutorial;
}

// Fills the win screen and copies its timings to the view. The stars, the ribbon, the amount and
// the button are stored in the view too, since it animates or updates them after the build.
void BuildWin(GameObject& uiRoot, KUI::UIManager& manager, const GameConfig::Screens& config) {
    auto& win = Screen<KUI::UIWinCanvas>(uiRoot, "WinCanvas", 30, config.win);
    win.nextButtonDelay = config.nextButtonDelay;
    win.currencyIncreaseDuration = config.currencyIncreaseDuration;
    win.pictureGrowDuration = config.winPictureGrowDuration;
    win.starGrowDuration = config.winStarGrowDuration;
    win.starDelay = config.winStarDelay;
    GameObject& canvas = win.gameObject();
    Backdrop(canvas);
    GameObject& panel = Element(canvas, "Panel", kCenter, {0.f, 0.f}, {900.f, 1100.f});
    // Opaque: the world's labels must not show through the result.
    Panel(panel, Color::White());

    win.youWinImage =
        Ribbon(panel, "YouWinImage", {0.f, -130.f}, Color::Rgb(Palette::kOrange), "LEVEL COMPLETE");
    // Centres and sizes from the panel's top centre. The middle star is larger and sits 30 higher;
    // it reaches 110 to each side and the outer ones begin at 230 - 85 = 145, which leaves a gap
    // of 35.
    const struct {
        float x, y, size;
    } stars[] = {{-230.f, -400.f, 170.f}, {0.f, -370.f, 220.f}, {230.f, -400.f, 170.f}};
    int n = 0;
    for (const auto& s : stars) {
        GameObject& star = Element(panel,
                                   n == 0   ? "Star1"
                                   : n == 1 ? "Star2"
                                            : "Star3",
                                   kTop, {s.x, s.y}, {s.size, s.size});
        Picture(star, UiSprites::Star(), Color::Rgb(Palette::kMoney));
        // Filled from left to right, so walking the list meets Star1, Star2 and Star3 in that
        // order.
        win.starIcons.emplace_back(star);
        ++n;
    }

    GameObject& earned = Element(panel, "EarnedCaption", kTop, {0.f, -590.f}, {700.f, 70.f});
    Label(earned, "EARNED", 46.f, Color::Rgb(Palette::kDarkText));
    win.currencyText = MoneyLine(panel, "EarnedMoney", -700.f);

    win.nextButton = CaptionButton(panel, "NextButton", kBottom, {0.f, 150.f}, {520.f, 160.f},
                                   Color::Rgb(Palette::kGreen), "NEXT", 66.f);
    manager.winCanvas = win;
}

// Lays out the fail screen like the win screen, with a backdrop, an opaque panel, a ribbon, a
// money line and one button, but on a shorter panel and with no timings to copy.
void BuildFail(GameObject& uiRoot, KUI::UIManager& manager, const GameConfig::Screens& config) {
    auto& fail = Screen<KUI::UIFailCanvas>(uiRoot, "FailCanvas", 30, config.fail);
    GameObject& canvas = fail.gameObject();
    Backdrop(canvas);
    GameObject& panel = Element(canvas, "Panel", kCenter, {0.f, 0.f}, {900.f, 860.f});
    Panel(panel, Color::White());
    Ribbon(panel, "FailImage", {0.f, -130.f}, Color::Rgb(Palette::kRed), "LEVEL FAILED");
    fail.coinTMP = MoneyLine(panel, "Money", -400.f);
    fail.retryButton = CaptionButton(panel, "RetryButton", kBottom, {0.f, 150.f}, {520.f, 160.f},
                                     Color::Rgb(Palette::kOrange), "RETRY", 66.f);
    manager.failCanvas = fail;
}

// Makes the canvas for the rising money label and its template. Order 15 lets the label pass over
// the level title and the money pill but stay under the start, tutorial and result screens.
MoneyEarnLabel& BuildEarnLabels(GameObject& uiRoot) {
    GameObject& canvas = ScreenCanvas(uiRoot, "EarnLabelCanvas", 15);
    auto& labels = canvas.AddComponent<MoneyEarnLabel>();
    GameObject& sample = Element(canvas, "MoneyEarnText", kCenter, {0.f, 0.f}, {320.f, 80.f});
    labels.moneyEarnText = OutlinedLabel(sample, "$0", 56.f, Color::Rgb(Palette::kMoney));
    // The sample only serves as a pattern. MoneyEarnLabel reads its font, colours, outline and box
    // for each label it spawns, so restyling the sample restyles the label, and the "$0" text is
    // not copied.
    sample.SetActive(false);
    return labels;
}

} // namespace

// The pointers in the result lead to objects under uiRoot, so they are good only as long as that
// tree stands. The manager receives each of the six screens; the earn label is not one of them and
// is reached through the result alone.
GameScreens BuildGameScreens(GameObject& uiRoot, KUI::UIManager& manager, const GameConfig::Screens& config) {
    GameScreens out;
    BuildLevel(uiRoot, manager, config);
    BuildCurrency(uiRoot, manager, config, out);
    BuildStart(uiRoot, manager, config, out);
    BuildTutorial(uiRoot, manager, config);
    BuildWin(uiRoot, manager, config);
    BuildFail(uiRoot, manager, config);
    out.earnLabel = &BuildEarnLabels(uiRoot);
    return out;
}

} // namespace game::ui
