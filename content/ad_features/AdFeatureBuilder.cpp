/*
 * Builds the objects behind the game's ad offers, the A/B group label and the rating prompt in
 * code. Each builder creates its objects, adds the controller, copies the tuning from
 * AdFeatureData and hands the controller the buttons, labels and transforms it works with. The
 * auto tap offer and the flyer hang under the level root and take parts of the machine, while the
 * ad provider belongs to the scene and the label and prompt to the UI root. The label and the
 * prompt read VTManager::instance while they are built, so the hub has to exist by then for its
 * settings to count.
 */
#include "content/ad_features/AdFeatureBuilder.h"

#include "ad_features/AutoClickAdController.h"
#include "ad_features/FlyerAdController.h"
#include "ad_features/VantorAbManager.h"
#include "ad_features/VantorAdProvider.h"
#include "framework/tools/RatePopup.h"
#include "framework/tools/RateUsManager.h"
#include "content/ad_features/AdProviderLevelHook.h"
#include "content/ad_features/FlyerSplash.h"
#include "content/kit/WorldLabel.h"
#include "content/kit/UiKit.h"
#include "content/kit/UiSprites.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteFactory.h"
#include "platform/ui/Text.h"
#include "publisher/services/VTManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteFactory;
using ui::Element;
using ui::Palette;

constexpr glm::vec2 kCenter{0.5f, 0.5f};

// A hand pointing up-left with its index finger, drawn white so the image tints it.
engine::SpritePtr Hand() {
    // Drawn on the first call and shared from then on.
    static const engine::SpritePtr sprite = SpriteFactory::FromShape("PointingHand", 128, 128, [](glm::vec2 p) {
        const float finger = SpriteFactory::RoundedRectDistance(p, {46.f, 84.f}, {11.f, 34.f}, 11.f);
        const float palm = SpriteFactory::RoundedRectDistance(p, {64.f, 40.f}, {30.f, 30.f}, 16.f);
        const float thumb = SpriteFactory::RoundedRectDistance(p, {30.f, 44.f}, {10.f, 18.f}, 10.f);
        // The smallest of the three distances is the distance to the nearest part, which joins
        // finger, palm and thumb into one silhouette.
        return std::min({finger, palm, thumb});
    });
    return sprite;
}

// The same three parts as in Hand(), each grown by 5 in half width, half height and corner radius:
// the finger goes from 11 by 34 with radius 11 to 16 by 39 with radius 16. Laid under the hand it
// shows as an even rim, so a change to one shape has to be made in the other too.
engine::SpritePtr Outline() {
    static const engine::SpritePtr sprite = SpriteFactory::FromShape("PointingHandOutline", 128, 128, [](glm::vec2 p) {
        const float finger = SpriteFactory::RoundedRectDistance(p, {46.f, 84.f}, {16.f, 39.f}, 16.f);
        const float palm = SpriteFactory::RoundedRectDistance(p, {64.f, 40.f}, {35.f, 35.f}, 21.f);
        const float thumb = SpriteFactory::RoundedRectDistance(p, {30.f, 44.f}, {15.f, 23.f}, 15.f);
        return std::min({finger, palm, thumb});
    });
    return sprite;
}

// The controller sits on the canvas, and the button and the hand are children of it. They can
// therefore be switched off one by one without switching off the controller that drives them.
Controllers::AutoClickAdController& BuildAutoClick(GameObject& levelRoot, const MachineParts& machine,
                                                   const AdFeatureData::AutoClick& data) {
    GameObject& canvas = ui::ScreenCanvas(levelRoot, "Ad Offers", 8);
    auto& controller = canvas.AddComponent<Controllers::AutoClickAdController>();
    controller.startLevelNumber = data.startLevelNumber;
    controller.clickTime = data.clickTime;
    controller.actionTime = data.actionTime;
    controller.exitTime = data.exitTime;
    controller.showInterval = data.showInterval;
    controller.handAnimationSpeed = data.handAnimationSpeed;
    controller.tapControl = machine.tapControl;

    // Top left, clear of the machine, the level title and the money counter.
    GameObject& buttonObject = Element(canvas, "AutoClickButton", {0.f, 1.f}, {178.f, -262.f}, {316.f, 196.f});
    ui::Panel(buttonObject, Color::Rgb(Palette::kOrange));
    auto& button = buttonObject.AddComponent<engine::Button>();
    // White is the neutral tint, so the button keeps its own colours while it is disabled.
    button.colors.disabled = Color::White();
    GameObject& icon = Element(buttonObject, "Play", {0.f, 1.f}, {52.f, -56.f}, {44.f, 44.f});
    // The icon lies on top of the button, so it is taken out of pointer hits and a tap there lands
    // on the panel beneath.
    ui::Picture(icon, ui::UiSprites::PlayTriangle(), Color::White()).SetRaycastTarget(false);
    GameObject& title = Element(buttonObject, "Title", {0.5f, 1.f}, {26.f, -56.f}, {240.f, 60.f});
    ui::OutlinedLabel(title, "AUTO TAP", 44.f, Color::White());
    GameObject& time = Element(buttonObject, "TimeText", {0.5f, 0.f}, {0.f, 58.f}, {280.f, 80.f});
    // Starts empty, since the text is left to the controller. The label lives under the same
    // canvas as the controller, so the pointer lasts as long as its holder.
    controller.timeText = &ui::OutlinedLabel(time, "", 58.f, Color::Rgb(Palette::kMoney));
    controller.actionButton = button;

    // Over the machine's lower right, pointing at its face while it taps itself.
    GameObject& hand = Element(canvas, "HandContainer", kCenter, {170.f, 150.f}, {220.f, 220.f});
    GameObject& handImage = ui::Stretched(hand, "Hand");
    // Has to be added before the fill: later siblings are drawn over earlier ones, and the larger
    // dark shape would otherwise cover the white hand.
    GameObject& outline = ui::Stretched(handImage, "Outline");
    ui::Picture(outline, Outline(), Color::Rgb(Palette::kDarkText));
    GameObject& fill = ui::Stretched(handImage, "Fill");
    ui::Picture(fill, Hand(), Color::White());
    // The hand lies over the machine, so its pictures must not catch the taps meant for what is
    // below them.
    ui::PassPointersThrough(hand);
    controller.handContainer = hand;
    controller.handImage = handImage;
    return controller;
}

// The controller sits on a root that stays put, with the flyer and its waypoints as siblings under
// it. Waypoints placed under the flyer would move along with it and could never be reached.
Controllers::FlyerAdController& BuildFlyer(GameObject& levelRoot, const MachineParts& machine,
                                           const AdFeatureData::Flyer& data) {
    GameObject& root = levelRoot.AddChild("Flyer Reward");
    auto& controller = root.AddComponent<Controllers::FlyerAdController>();
    controller.triggerLevelNumber = data.triggerLevelNumber;
    controller.showPercent = data.showPercent;
    controller.targetCoinPercent = data.targetCoinPercent;
    controller.animationSpeed = data.animationSpeed;
    controller.animationEase = data.animationEase;
    controller.exitDelayInterval = data.exitDelayInterval;
    controller.machineCoinTypeController = machine.coinTypes;
    controller.splashFx = &FlyerSplash::Template();

    // A gold balloon with a ring; its offer rides on a pill below it.
    GameObject& flyer = root.AddChild("Flyer");
    flyer.transform().SetPosition(data.start);
    // Both materials are made once and shared by every flyer built later, so a change to one at
    // run time would show on all of them.
    static const auto gold = std::make_shared<engine::Material>(Color::Rgb(Palette::kCoinFace));
    static const auto rim = std::make_shared<engine::Material>(Color::Rgb(Palette::kOrange));
    GameObject& body = flyer.AddChild("Body");
    body.transform().SetLocalScale(glm::vec3(0.95f));
    body.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Sphere(), gold);
    GameObject& ring = flyer.AddChild("Ring");
    ring.transform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    // Scale applies before the rotation, and the quarter turn about x swaps y and z. The ring thus
    // ends up 1.35 wide, 0.5 high and 0.12 deep, wider than the body at 0.95, so it sticks out on
    // both sides.
    ring.transform().SetLocalScale({1.35f, 0.12f, 0.5f});
    ring.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cylinder(), rim);
    // A child of the flyer with no offset of its own, so the spawn point stays at the flyer's
    // centre wherever it moves.
    GameObject& spawn = flyer.AddChild("Coin Spawn");
    controller.targetObject = flyer;
    controller.spawnPoint = spawn.transform();

    // The points keep the order of the data, and only their names count from 1. An empty list
    // leaves the controller without points.
    for (std::size_t i = 0; i < data.waypoints.size(); ++i) {
        GameObject& point = root.AddChild("Waypoint " + std::to_string(i + 1));
        point.transform().SetPosition(data.waypoints[i]);
        controller.animationPoints.emplace_back(point.transform());
    }

    GameObject& canvas = ui::ScreenCanvas(root, "Flyer Offer", 7);
    GameObject& anchor = Element(canvas, "FlyerButton", {0.f, 0.f}, {0.f, 0.f}, {250.f, 104.f});
    auto& follow = anchor.AddComponent<WorldLabel>();
    follow.target = flyer.transform();
    follow.offset = {0.f, -0.72f, 0.f};
    GameObject& content = ui::Stretched(anchor, "Content");
    // The content is a child apart from the anchor that carries the follower, so hiding the
    // content leaves the follower running.
    follow.content = content;
    ui::Panel(content, Color::Rgb(Palette::kOrange));
    auto& button = content.AddComponent<engine::Button>();
    GameObject& icon = Element(content, "Play", {0.f, 0.5f}, {46.f, 0.f}, {44.f, 44.f});
    ui::Picture(icon, ui::UiSprites::PlayTriangle(), Color::White()).SetRaycastTarget(false);
    GameObject& text = Element(content, "CoinText", kCenter, {26.f, 0.f}, {190.f, 96.f});
    controller.rewardTextCoinCount = &ui::OutlinedLabel(text, "", 60.f, Color::Rgb(Palette::kMoney));
    controller.adShowButton = button;
    return controller;
}

} // namespace

// The provider gets an object of the scene itself, not one under a level, so it isn't removed with
// a level. The hook shares that object and so lives as long as the provider it refers to.
Vantor::VantorAdProvider& BuildAdProvider(engine::Scene& scene, const AdFeatureData& data) {
    GameObject& object = scene.CreateObject("VantorAdProvider");
    auto& provider = object.AddComponent<Vantor::VantorAdProvider>();
    provider.bannerHide = data.provider.bannerHide;
    provider.interstitialTriggerDelay = data.provider.interstitialTriggerDelay;
    object.AddComponent<AdProviderLevelHook>().provider = provider;
    return provider;
}

void BuildAbLabel(GameObject& uiRoot, const AdFeatureData& data) {
    GameObject& canvas = ui::ScreenCanvas(uiRoot, "AbDevLog", 45);
    auto& manager = canvas.AddComponent<Vantor::VantorAbManager>();
    manager.abDataSource = data.abGroups;
    GameObject& label = Element(canvas, "DevLogText", {0.f, 0.f}, {280.f, 700.f}, {520.f, 220.f});
    engine::Text& text = ui::OutlinedLabel(label, "", 30.f, Color::White());
    text.SetRichText(true);
    text.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    manager.devLogText = text;
    // The label is for the studio's test builds only.
    const Vantor::VTManager* hub = Vantor::VTManager::instance.Get();
    // Decided once, at build time; without a hub the label stays hidden. Only the label is
    // switched, so the manager on the canvas stays active either way.
    label.SetActive(hub && hub->vtConfig().ABDebugLog);
}

Keystone::Scripts::Tools::RateUsManager& BuildRatePrompt(GameObject& uiRoot, const AdFeatureData& data) {
    namespace Tools = Keystone::Scripts::Tools;
    GameObject& canvas = ui::ScreenCanvas(uiRoot, "RateCanvas", 48);
    auto& popup = canvas.AddComponent<Tools::RatePopup>();
    // Copies the whole settings block, so it must come before the store address is set below, or
    // it would overwrite that address.
    popup.settings = data.ratePopup;
    // The store page is the publisher's setting, one per platform build.
    if (const Vantor::VTManager* hub = Vantor::VTManager::instance.Get()) {
        // Replaces the address from the data even when the hub's is empty. Without a hub the one
        // from the data stays.
        popup.settings.storeUrl = hub->vtConfig().storeUrl;
    }

    // The dimming picture is the parent of the whole prompt and is handed over as popup.panel, so
    // dimmer and panel show and hide together while the popup component on the canvas stays
    // active.
    GameObject& panelRoot = ui::Stretched(canvas, "RatePopup");
    ui::Picture(panelRoot, SpriteFactory::White(), Color{0.f, 0.f, 0.f, 0.55f});
    GameObject& panel = Element(panelRoot, "Panel", kCenter, {0.f, 80.f}, {900.f, 720.f});
    ui::Panel(panel, Color{1.f, 1.f, 1.f, 0.96f});
    GameObject& title = Element(panel, "Title", {0.5f, 1.f}, {0.f, -110.f}, {760.f, 100.f});
    ui::Label(title, "ENJOYING THE GAME?", 60.f, Color::Rgb(Palette::kDarkText));
    GameObject& question = Element(panel, "Question", {0.5f, 1.f}, {0.f, -200.f}, {760.f, 70.f});
    ui::Label(question, "Tap a star to rate us", 42.f, Color::Rgb(Palette::kGrey), false);
    // Offsets run from -320 to 320 in steps of 160, which centres the row and leaves 20 between
    // stars 140 wide. The buttons are stored from left to right, so index i holds star i + 1, and
    // that order has to be kept.
    for (int i = 0; i < 5; ++i) {
        GameObject& star = Element(panel, "Star " + std::to_string(i + 1), kCenter,
                                   {(static_cast<float>(i) - 2.f) * 160.f, 30.f}, {140.f, 140.f});
        ui::Picture(star, ui::UiSprites::Star(), Color::Rgb(Palette::kCoinFace));
        popup.starButtons.emplace_back(star.AddComponent<engine::Button>());
    }
    popup.laterButton = ui::CaptionButton(panel, "LaterButton", {0.5f, 0.f}, {0.f, 130.f}, {440.f, 140.f},
                                          Color::Rgb(Palette::kGreen), "LATER", 56.f);
    GameObject& close = Element(panel, "CloseButton", {1.f, 1.f}, {-70.f, -70.f}, {96.f, 96.f});
    ui::Picture(close, ui::UiSprites::Circle(), Color::Rgb(Palette::kGrey));
    GameObject& cross = ui::Stretched(close, "Cross");
    ui::Label(cross, "X", 56.f, Color::White());
    popup.closeButton = close.AddComponent<engine::Button>();
    popup.panel = panelRoot;

    auto& manager = canvas.AddComponent<Tools::RateUsManager>();
    manager.ratePopup = popup;
    // Looks the provider up at each call and captures nothing, so the prompt may be built before
    // the provider or outlive it. No provider counts as no interstitial on show.
    manager.interstitialIsShow = [] {
        const Vantor::VantorAdProvider* provider = Vantor::VantorAdProvider::instance.Get();
        return provider && provider->interstitialIsShow();
    };
    return manager;
}

// The returned pointers refer to components owned by objects under levelRoot, so they must not be
// used once that root is destroyed.
LevelAdFeatures BuildLevelAdFeatures(GameObject& levelRoot, const MachineParts& machine, const AdFeatureData& data) {
    LevelAdFeatures parts;
    parts.autoClick = &BuildAutoClick(levelRoot, machine, data.autoClick);
    parts.flyer = &BuildFlyer(levelRoot, machine, data.flyer);
    return parts;
}

} // namespace game
