/*
 * Builds the upgrade panel and the income pop-up in code and joins a level's machine to the panel.
 * The two UI builders create a canvas each, lay out its parts and store references to them in the
 * components that run them. BuildUpgradedMachine finds the panel by searching the level's scene,
 * so the panel has to be built before the level; otherwise the level gets a plain machine without
 * upgrades.
 */
#include "content/economy/EconomyBuilder.h"

#include "platform/ui/RectTransform.h"

#include "economy/PlayerUpgradeController.h"
#include "economy/UIIncomePopupController.h"
#include "economy/UILevelStageController.h"
#include "economy/UpgradeButton.h"
#include "framework/ui/UpgradeInfoPanel.h"
#include "content/economy/IncomePopupFade.h"
#include "content/economy/NoVideoToast.h"
#include "content/economy/UpgradeCardLook.h"
#include "content/economy/UpgradeFx.h"
#include "content/economy/UpgradePanel.h"
#include "content/gameplay/stage/DoorGapPlacement.h"
#include "content/kit/TextFit.h"
#include "content/kit/UiKit.h"
#include "content/kit/UiSprites.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SpriteFactory.h"
#include "screens/AudioManager.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteFactory;
using engine::SpritePtr;
using ui::Element;
using ui::Palette;

constexpr glm::vec2 kCenter{0.5f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.f};
constexpr std::uint32_t kPassiveFace = 0xB8BEC9;

// The shape shared by both faces: a rounded rectangle with half-size 31 in a 64-pixel picture,
// which leaves a pixel free at each edge. Its corner radius of 24 equals the slice border given to
// the sprites, so stretching a face leaves its corners round; change the two together.
float FaceDistance(glm::vec2 p) {
    return SpriteFactory::RoundedRectDistance(p, {32.f, 32.f}, {31.f, 31.f}, 24.f);
}

// The button faces carry their colour, so swapping the picture greys the button.
SpritePtr ActiveFace() {
    static const SpritePtr sprite =
        SpriteFactory::FromShape("UpgradeFaceActive", 64, 64, &FaceDistance, Color::White(), glm::vec4(24.f));
    return sprite;
}

// Same shape and borders as the active face, so a swap changes the colour but not the outline.
SpritePtr PassiveFace() {
    static const SpritePtr sprite = SpriteFactory::FromShape("UpgradeFacePassive", 64, 64, &FaceDistance,
                                                             Color::Rgb(kPassiveFace), glm::vec4(24.f));
    return sprite;
}

// A slot well with its coin: the slot upgrade.
SpritePtr SlotIcon(const char* name, Color color) {
    // Kept without a static, unlike the other icons, because name and colour differ from call to
    // call.
    return SpriteFactory::FromShape(
        name, 96, 96,
        [](glm::vec2 p) {
            // A distance below zero is inside the shape. The ring covers radii 32 to 44 and the
            // coin 0 to 20, and the smaller distance joins them: at r = 26 both give 6, so the
            // space between stays empty.
            const float r = std::hypot(p.x - 48.f, p.y - 48.f);
            const float ring = std::abs(r - 38.f) - 6.f;
            return std::min(ring, r - 20.f);
        },
        color);
}

SpritePtr Bolt() {
    static const SpritePtr sprite = SpriteFactory::Polygon(
        "SpeedBolt", 96, 96, {{56, 92}, {20, 44}, {46, 44}, {36, 4}, {78, 56}, {52, 56}});
    return sprite;
}

// A coin with a stacked rim: the income upgrade.
SpritePtr CoinStack() {
    static const SpritePtr sprite = SpriteFactory::FromShape("IncomeCoins", 96, 96, [](glm::vec2 p) {
        // The first coin is whole; the second is cut back to 36 pixels from the first one's
        // centre, which leaves a 6-pixel gap around the first coin's radius of 30. The point (65,
        // 36) is about 32 pixels from that centre: a is 2 and the cut gives 4, so it belongs to
        // neither coin.
        const float a = std::hypot(p.x - 40.f, p.y - 56.f) - 30.f;
        const float b = std::hypot(p.x - 60.f, p.y - 36.f) - 30.f;
        return std::min(a, std::max(b, -(std::hypot(p.x - 40.f, p.y - 56.f) - 36.f)));
    });
    return sprite;
}

// Makes one upgrade card and returns the parts the panel needs. The price pill, the "MAX" label
// and the ad panel share one rectangle at the card's bottom, so just one of them should show at a
// time; the pill is the one left on here. UpgradeButton and UpgradeCardLook both get references to
// the same button, pill and face parts, so a renamed or replaced part has to be updated in each.
UpgradePanel::ButtonParts BuildButton(GameObject& panel, const char* name, float x, const char* caption,
                                      SpritePtr icon, Color iconColor, SpritePtr inActiveIcon) {
    UpgradePanel::ButtonParts parts;
    GameObject& object = Element(panel, name, kBottom, {x, 150.f}, {300.f, 220.f});
    engine::Image& face = ui::Picture(object, ActiveFace(), Color::White());
    // Sliced, so the 64-pixel picture fills the 300 by 220 card without stretching its corners.
    face.SetType(engine::ImageType::Sliced);
    engine::Button& button = object.AddComponent<engine::Button>();
    // The passive face already greys the button; a see-through tint would show the doors behind it.
    button.colors.disabled = Color{0.9f, 0.9f, 0.9f, 1.f};
    auto& upgrade = object.AddComponent<UI::UpgradeButton>();
    upgrade.images = {&face};
    upgrade.activeSprite = {ActiveFace()};
    upgrade.passiveSprite = {PassiveFace()};
    parts.button = button;

    GameObject& iconObject = Element(object, "Icon", kCenter, {-80.f, 40.f}, {96.f, 96.f});
    parts.iconImage = &ui::Picture(iconObject, icon, iconColor);
    // The icon lies over the face; left out of pointer hits, it lets a press there reach the face.
    parts.iconImage->SetRaycastTarget(false);
    parts.activeIcon = icon;
    parts.inActiveIcon = inActiveIcon;

    GameObject& title = Element(object, "Title", kCenter, {50.f, 62.f}, {180.f, 50.f});
    ui::Label(title, caption, 34.f, Color::Rgb(Palette::kDarkText)).SetRaycastTarget(false);
    // "Lv" ends where the number starts, a space apart, so a long number grows to the right (and shrinks
    // before it leaves the card) instead of running into "Lv".
    GameObject& lv = Element(object, "LvCaption", kCenter, {5.f, 14.f}, {70.f, 50.f});
    ui::Label(lv, "Lv", 36.f, Color::Rgb(Palette::kDarkText))
        .SetAlignment(engine::HorizontalAlignment::Right, engine::VerticalAlignment::Middle);
    // The caption's box ends at 5 + 35 = 40 and this one starts at 98 - 50 = 48, which makes the
    // gap. Its right edge at 148 stays just inside the card's 150.
    GameObject& level = Element(object, "LevelText", kCenter, {98.f, 14.f}, {100.f, 50.f});
    parts.levelText = &ui::Label(level, "1", 40.f, Color::Rgb(Palette::kDarkText));
    parts.levelText->SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    parts.levelText->SetRaycastTarget(false);
    ui::FitToWidth(*parts.levelText);

    GameObject& money = Element(object, "MoneyPanel", kBottom, {0.f, 46.f}, {270.f, 72.f});
    engine::Image& pill = ui::Panel(money, Color::Rgb(Palette::kGreen));
    pill.SetRaycastTarget(false);
    GameObject& coin = Element(money, "Coin", {0.f, 0.5f}, {40.f, 0.f}, {52.f, 52.f});
    engine::Image& coinImage = ui::Picture(coin, ui::UiSprites::Circle(), Color::Rgb(Palette::kCoinFace));
    coinImage.SetRaycastTarget(false);
    // Counted from the pill's left edge, the coin ends at 40 + 26 = 66 and this box starts at 135
    // + 32 - 95 = 72.
    GameObject& cost = Element(money, "CostText", kCenter, {32.f, 0.f}, {190.f, 64.f}); // clear of the coin
    parts.costText = &ui::OutlinedLabel(cost, "$0", 44.f, Color::White());
    parts.costText->SetRaycastTarget(false);
    ui::FitToWidth(*parts.costText);
    upgrade.moneyPanel = money;

    // A maxed card has nothing to pay: a plain word where the price pill was.
    GameObject& max = Element(object, "MaxLabel", kBottom, {0.f, 46.f}, {270.f, 72.f});
    ui::Label(max, UpgradeCardLook::kMaxText, 48.f, Color::Rgb(Palette::kGrey));
    // Hidden at first, since it covers the same place as the price.
    max.SetActive(false);
    auto& look = object.AddComponent<UpgradeCardLook>();
    look.button = button;
    look.upgrade = upgrade;
    look.moneyPanel = money;
    look.pill = pill;
    look.pillCoin = coinImage;
    look.costText = parts.costText;
    look.icon = parts.iconImage;
    look.maxLabel = max;
    // The same green the pill was painted with above; if one changes, the other has to follow, or
    // the pill changes shade when the look restores its colour.
    look.pillColor = Color::Rgb(Palette::kGreen);
    look.dimPillColor = Color::Rgb(0x8A9A8F);

    GameObject& ad = Element(object, "AdPanel", kBottom, {0.f, 46.f}, {270.f, 72.f});
    ui::Panel(ad, Color::Rgb(Palette::kOrange)).SetRaycastTarget(false);
    GameObject& play = Element(ad, "Play", {0.f, 0.5f}, {44.f, 0.f}, {44.f, 44.f});
    ui::Picture(play, ui::UiSprites::PlayTriangle(), Color::White()).SetRaycastTarget(false);
    GameObject& free = Element(ad, "Caption", kCenter, {24.f, 0.f}, {200.f, 64.f});
    ui::OutlinedLabel(free, "FREE", 44.f, Color::White()).SetRaycastTarget(false);
    upgrade.adPanel = ad;
    // Drawn after the pill and in the same place, so left on it would cover the price.
    ad.SetActive(false);
    return parts;
}

// Builds the card with an empty picture and text, to be filled when there is something to show,
// and leaves it switched off. The order of the children is the drawing order: star, face, picture,
// text, exit button.
UI::UpgradeInfoPanel& BuildInfoCard(GameObject& canvas) {
    // Children draw over their parent, so the card's face is a child drawn after the decoration.
    GameObject& card = Element(canvas, "KnifeInfoPanel", kCenter, {0.f, 200.f}, {640.f, 560.f});
    // At 760 units the star is larger than the 640 by 560 card, so its points show around the face
    // that covers its middle.
    GameObject& effect = Element(card, "BackGroundEffect", kCenter, {0.f, 40.f}, {760.f, 760.f});
    ui::Picture(effect, ui::UiSprites::Star(), Color::Rgb(Palette::kMoney).WithAlpha(0.5f))
        .SetRaycastTarget(false);
    ui::Panel(ui::Stretched(card, "Face"), Color::White().WithAlpha(0.95f));
    auto& panel = card.AddComponent<UI::UpgradeInfoPanel>();
    panel.backGroundEffect = &effect.transform();
    GameObject& icon = Element(card, "InfoImage", kCenter, {0.f, 60.f}, {220.f, 220.f});
    panel.infoImage = &ui::Picture(icon, nullptr, Color::White());
    GameObject& text = Element(card, "InfoText", kCenter, {0.f, -130.f}, {560.f, 100.f});
    panel.infoText = &ui::OutlinedLabel(text, "", 72.f, Color::Rgb(Palette::kMoney));
    // Centred 20 units in from the card's top right corner, the 96-unit button sticks out by 28 on
    // both sides.
    GameObject& exit = Element(card, "ExitButton", {1.f, 1.f}, {-20.f, -20.f}, {96.f, 96.f});
    ui::Picture(exit, ui::UiSprites::Circle(), Color::Rgb(Palette::kRed));
    GameObject& cross = Element(exit, "X", kCenter, {0.f, 0.f}, {80.f, 80.f});
    ui::Label(cross, "X", 52.f, Color::White()).SetRaycastTarget(false);
    panel.exitButton = &exit.AddComponent<engine::Button>();
    card.SetActive(false);
    return panel;
}

} // namespace

// The components sit on the canvas, while everything that has to vanish with the buttons sits on a
// child object, so hiding that child leaves the components running. A null coinText is handed on
// as it is.
UpgradePanel& BuildUpgradePanel(GameObject& uiRoot, GameObject* coinText) {
    GameObject& canvas = ui::ScreenCanvas(uiRoot, "UpgradeCanvas", 12);
    auto& panel = canvas.AddComponent<UpgradePanel>();
    // This child shares its name with the component on the canvas but is a plain container. Its
    // bottom offset comes to 1080 * 50 / 360 = 150 units, and the heights of the cards, tray,
    // effect and toast all count from there.
    GameObject& buttons = ui::Stretched(canvas, "UpgradePanel");
    // Clear of the advertising banner along the bottom edge (50 of a phone's 360 points).
    engine::RectTransform::Of(buttons).SetOffsets({0.f, 1080.f * 50.f / 360.f}, {0.f, 0.f});
    // A tray under the buttons: the second stage's doors wait below the first stage's view.
    GameObject& tray = Element(buttons, "Tray", kBottom, {0.f, 125.f}, {1120.f, 310.f});
    ui::Panel(tray, Color::Rgb(Palette::kShade)).SetRaycastTarget(false);
    const SpritePtr slotIcon = SlotIcon("SlotIcon", Color::White());
    // At the last level the card's look tints the white icon grey, as it does the income coins.
    panel.slot =
        BuildButton(buttons, "SlotButton", -330.f, "SLOTS", slotIcon, Color::Rgb(Palette::kCoinRim), slotIcon);
    // The cards are 300 wide and 330 apart, which leaves gaps of 30. Together they span -480 to
    // 480, inside the tray's -560 to 560.
    panel.speed =
        BuildButton(buttons, "SpeedButton", 0.f, "SPEED", Bolt(), Color::Rgb(Palette::kOrange), Bolt());
    panel.income = BuildButton(buttons, "IncomeButton", 330.f, "INCOME", CoinStack(),
                               Color::Rgb(Palette::kCoinFace), CoinStack());
    // The bronze slot is a picture of its own; the image keeps it as it is.
    panel.slot.iconImage->SetColor(Color::White());
    // BuildButton has tinted the white slot with the rim colour; here the image gets a picture
    // already drawn in that colour, with the tint back to white so that the colour is not applied
    // twice. activeIcon has to follow, or it would still name the white picture. inActiveIcon
    // stays white, ready for a grey tint.
    panel.slot.iconImage->SetSprite(SlotIcon("SlotIconBronze", Color::Rgb(Palette::kCoinRim)));
    panel.slot.activeIcon = panel.slot.iconImage->Sprite();

    // Just above the tray, over the button that was bought.
    GameObject& fx = Element(buttons, "UpgradeFx", kBottom, {0.f, 390.f}, {220.f, 220.f});
    // The effect's lower edge, 390 - 110 = 280, meets the tray's upper edge, 125 + 155 = 280.
    ui::Picture(fx, ui::UiSprites::Burst(), Color::Rgb(0xFFB300)).SetRaycastTarget(false);
    GameObject& fxStar = Element(fx, "Star", kCenter, {0.f, 0.f}, {120.f, 120.f});
    ui::Picture(fxStar, ui::UiSprites::Star(), Color::White()).SetRaycastTarget(false);
    fx.AddComponent<UpgradeFx>();
    fx.SetActive(false);
    // BuildUpgradedMachine fetches the UpgradeFx component through this reference, to let it watch
    // the level's controller.
    panel.upgradeFx = fx;

    // A child of the canvas and not of the buttons, so the card can stay up while the buttons are
    // hidden.
    panel.knifeUpgradePanel = BuildInfoCard(canvas);

    // Over the rope, between its count and the start button, so the start screen does not hide it.
    GameObject& toast = Element(buttons, "NoVideo", kBottom, {0.f, 590.f}, {640.f, 96.f});
    ui::Panel(toast, Color::Rgb(Palette::kShade, 0.85f)).SetRaycastTarget(false);
    ui::Label(ui::Stretched(toast, "Text"), NoVideoToast::kText, 44.f, Color::White());
    // On the canvas, because the toast itself starts switched off and its own components would not
    // run.
    auto& noVideo = canvas.AddComponent<NoVideoToast>();
    noVideo.toast = toast;
    noVideo.group = toast.AddComponent<engine::CanvasGroup>();
    toast.SetActive(false);

    // Also on the canvas: the controller holds the buttons' container as the object to switch, and
    // placed on it would be switched off together with it.
    auto& stage = canvas.AddComponent<UI::UILevelStageController>();
    stage.upgradePanel = buttons;
    stage.coinText = coinText;
    return panel;
}

// The canvas carries the controller and the fade, and all that is seen lies under one container,
// so the pop-up can be shown, hidden or faded as a whole.
UI::UIIncomePopupController& BuildIncomePopup(GameObject& uiRoot) {
    GameObject& canvas = ui::ScreenCanvas(uiRoot, "IncomePopupCanvas", 28);
    auto& popup = canvas.AddComponent<UI::UIIncomePopupController>();
    GameObject& container = ui::Stretched(canvas, "PopUpContainer");
    ui::PassPointersThrough(container);
    // In the free band between stage two's door rows: clear of the level title, the money pill and every
    // door (its place in the top band is kept for a level without doors).
    constexpr glm::vec2 kTop{0.5f, 1.f};
    GameObject& pop = Element(container, "Pop", kTop, {0.f, -420.f}, {560.f, 300.f});
    pop.AddComponent<DoorGapPlacement>();
    GameObject& sprint = Element(pop, "Sprint", kCenter, {0.f, 0.f}, {300.f, 300.f});
    ui::Picture(sprint, ui::UiSprites::Burst(), Color::Rgb(0xFFB300)).SetRaycastTarget(false);
    GameObject& inner = Element(sprint, "Inner", kCenter, {0.f, 0.f}, {215.f, 215.f});
    // The inner burst is turned 15 degrees against the outer one and is smaller, 215 against 300,
    // so the outer points stay visible around it.
    inner.transform().SetLocalEulerAngles({0.f, 0.f, 15.f});
    ui::Picture(inner, ui::UiSprites::Burst(), Color::Rgb(0xFFD60A)).SetRaycastTarget(false);
    // Added after the bursts, so the dark band is drawn over them and the text stays readable.
    GameObject& moneyArea = Element(pop, "MoneyArea", kCenter, {0.f, 0.f}, {560.f, 150.f});
    ui::Panel(moneyArea, Color::Rgb(Palette::kShade, 0.9f)).SetRaycastTarget(false);
    GameObject& money = Element(moneyArea, "MoneyText", kCenter, {0.f, 18.f}, {540.f, 100.f});
    popup.moneyText = &ui::OutlinedLabel(money, "", 84.f, Color::Rgb(Palette::kMoney));
    popup.moneyText->SetRichText(true);
    popup.moneyText->SetRaycastTarget(false);
    // The band reaches from -75 to 75. The amount's box takes -32 to 68 and this one -69 to -19,
    // so both fit inside it.
    GameObject& textArea = Element(moneyArea, "TextArea", kCenter, {0.f, -44.f}, {540.f, 50.f});
    ui::Label(textArea, "TARGET REACHED!", 36.f, Color::White()).SetRaycastTarget(false);
    popup.popUpContainer = container;
    popup.moneyAreaContainer = moneyArea;
    popup.textAreaContainer = textArea;
    // The outer burst alone is handed over; the inner one is its child and follows its movement.
    popup.sprintObject = &sprint.transform();
    popup.sprintAnimationSpeed = 3.f;
    auto& fade = canvas.AddComponent<IncomePopupFade>();
    // The group sits on the container, so its alpha applies to bursts, band and texts at once.
    fade.group = container.AddComponent<engine::CanvasGroup>();
    return popup;
}

MachineParts BuildUpgradedMachine(GameObject& levelRoot) {
    return BuildUpgradedMachine(levelRoot, UpgradeConfig::Shipped());
}

// Creates the upgrade controller first, configures it and connects it to the panel, then builds
// the machine with links to it. The config is used only when the scene has an upgrade panel.
MachineParts BuildUpgradedMachine(GameObject& levelRoot, const UpgradeConfig& config) {
    const std::vector<UpgradePanel*> panels = levelRoot.scene().FindObjectsOfType<UpgradePanel>(true);
    if (panels.empty()) {
        return BuildMachine(levelRoot);
    }
    // With several panels in the scene, the first one found is used and the rest are left
    // unconnected.
    const UpgradePanel& panel = *panels.front();
    GameObject& object = levelRoot.AddChild("PlayerUpgradeController");
    auto& controller = object.AddComponent<Controllers::PlayerUpgradeController>();
    config.ApplyTo(controller);
    panel.ConnectTo(controller);
    // Both the reference and the component may be missing; the upgrades then work without the
    // effect.
    if (UpgradeFx* fx = panel.upgradeFx ? panel.upgradeFx->GetComponent<UpgradeFx>() : nullptr) {
        fx->Watch(controller);
    }
    const std::vector<Controllers::AudioManager*> audio =
        levelRoot.scene().FindObjectsOfType<Controllers::AudioManager>(true);
    // Manager and source are set together or not at all, so a scene without an audio manager gives
    // the controller neither.
    if (!audio.empty()) {
        controller.audioManager = audio.front();
        controller.audioSource = &object.AddComponent<engine::AudioSource>();
    }

    // Machine and controller need each other. The machine takes the controller through these links
    // while it is being built, but the unlock and rotation parts exist only once BuildMachine
    // returns.
    MachineLinks links;
    links.playerUpgradeController = &controller;
    links.knifeUpgradePanel = panel.knifeUpgradePanel.Get();
    links.coinUpdatePanel = panel.coinUpdatePanel.Get();
    MachineParts parts = BuildMachine(levelRoot, links);
    // Closes the circle. Until here these two fields are unset, so nothing that runs during
    // BuildMachine may count on them.
    controller.machineUnlockController = parts.unlock;
    controller.machineRotationController = parts.rotation;
    return parts;
}

} // namespace game
