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
    GameObject& logoObject = ui::Element(canvas, "Logo", {0.5f, 0.5f}, {0.f, 140.f}, {540.f, 540.f});
    engine::Image& logo = ui::Picture(logoObject, ui::UiSprites::Logo(), Color::White());
    GameObject& title = ui::Element(canvas, "Title", {0.5f, 0.5f}, {0.f, -260.f}, {960.f, 150.f});
    ui::Label(title, "COIN CASCADE", 104.f, Color::White().WithAlpha(0.f));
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
