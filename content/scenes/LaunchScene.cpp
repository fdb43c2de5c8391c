#include "content/scenes/LaunchScene.h"

#include "framework/launch/FirstRunController.h"
#include "framework/launch/LaunchScreen.h"
#include "content/kit/GraphicAlphaLink.h"
#include "content/kit/UiKit.h"
#include "content/kit/UiSprites.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

using engine::Color;
using engine::GameObject;

void BuildLaunchScene(engine::Scene& scene, const GameConfig& config) {
    // First of all: it wipes the store of a fresh install when it is created, before anything of the
    // run has read it.
    scene.CreateObject("FirstRunController").AddComponent<Controllers::FirstRunController>();

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetBackgroundGradient(Color::Rgb(ui::Palette::kBackgroundTop),
                                 Color::Rgb(ui::Palette::kBackgroundBottom));

    GameObject& root = scene.CreateObject("UI");
    GameObject& canvas = ui::ScreenCanvas(root, "LaunchCanvas", 0);
    // The launch screen tints its logo white while it fades, so the logo is the white shine and the
    // gold coins and the title follow its fade in their own colours.
    GameObject& logoObject = ui::Element(canvas, "Logo", {0.5f, 0.5f}, {0.f, 200.f}, {760.f, 760.f});
    engine::Image& logo = ui::Picture(logoObject, ui::UiSprites::LaunchShine(), Color::White());
    GameObject& coins = ui::Element(canvas, "Coins", {0.5f, 0.5f}, {0.f, 200.f}, {760.f, 760.f});
    ui::Picture(coins, ui::UiSprites::LaunchCoins(), Color::White().WithAlpha(0.f));
    coins.AddComponent<ui::GraphicAlphaLink>().source = &logo;
    GameObject& title = ui::Element(canvas, "Title", {0.5f, 0.5f}, {0.f, -370.f}, {1000.f, 360.f});
    ui::OutlinedLabel(title, "COIN\nCASCADE", 150.f, Color::Rgb(ui::Palette::kMoney).WithAlpha(0.f))
        .SetOutline(Color::Rgb(0x3A1F05), 10.f);
    title.AddComponent<ui::GraphicAlphaLink>().source = &logo;

    auto& launch = scene.CreateObject("LaunchScreen").AddComponent<Keystone::Scripts::Launch::LaunchScreen>();
    launch.redirectSceneIndex = config.launch.redirectSceneIndex;
    launch.logo = logo;
    launch.fadeInTime = config.launch.fadeInTime;
    launch.fadeOutTime = config.launch.fadeOutTime;
    launch.delayTime = config.launch.delayTime;
    launch.ease = config.launch.ease;
}

} // namespace game
