/*
 * Creates the tagged camera that the game scene is seen through.
 */
#include "content/scenes/MainCamera.h"

#include "content/kit/UiKit.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace game {

engine::Camera& BuildMainCamera(engine::Scene& scene) {
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    // The tag marks it as the main camera, the one that code such as WorldLabel asks for.
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.transform().SetPosition({0.f, 0.f, -10.f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    // The size is half the visible height: 7 shows 14 world units from bottom to top, and 7.875
    // across on a 9:16 screen.
    camera.SetOrthographicSize(7.f);
    camera.SetBackgroundGradient(engine::Color::Rgb(ui::Palette::kBackgroundTop),
                                 engine::Color::Rgb(ui::Palette::kBackgroundBottom));
    return camera;
}

} // namespace game
