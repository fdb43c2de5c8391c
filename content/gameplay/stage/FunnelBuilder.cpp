/*
 * Assembles the funnel on one kinematic body: walls and floor worked out from its top width,
 * bottom width and height, then the steering, the limit on it, the controller and the count label.
 * The swerve is added before the reach and the controller because both refer to it. The label
 * comes after the controller, whose text field it fills.
 */
#include "content/gameplay/stage/FunnelBuilder.h"

#include "content/gameplay/stage/FunnelCountView.h"
#include "content/gameplay/stage/FunnelReach.h"
#include "content/gameplay/stage/StageShapes.h"
#include "content/kit/UiKit.h"
#include "framework/input/SwerveController.h"
#include "framework/input/TapControl.h"
#include "gameplay/stage/FunnelController.h"
#include "gameplay/stage/RopeSpawner.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace game {

using engine::Color;
using engine::GameObject;

Controllers::FunnelController& BuildFunnel(GameObject& stage, GameObject& labels, const StageData& data,
                                           Controllers::RopeSpawner& spawner,
                                           Keystone::Scripts::InputController::TapControl* tapControl) {
    GameObject& funnelObject = stage.AddChild("Funnel");
    funnelObject.transform().SetLocalPosition(data.funnelPosition);
    funnelObject.AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.isKinematic = true, .useGravity = false});
    // How far a wall leans sideways from bottom to top. A top of 8, a bottom of 2 and a height of
    // 4 give a slope of 3, a wall length of 5 and an angle of about 53 degrees.
    const float slope = (data.funnelTopWidth - data.funnelBottomWidth) * 0.5f;
    const float wallLength = std::hypot(slope, data.funnelHeight);
    const float wallAngle = glm::degrees(std::atan2(data.funnelHeight, slope));
    // A wall's centre lies midway between half the top width and half the bottom width, hence a
    // quarter of their sum: 2.5 for widths of 8 and 2.
    const float wallX = (data.funnelTopWidth + data.funnelBottomWidth) * 0.25f;
    const Color funnelColor = Color::Rgb(0xC3CAD9);
    stage::Block(funnelObject, "Left Wall", {-wallX, 0.f, 0.f}, {wallLength, 0.18f}, -wallAngle, funnelColor);
    stage::Block(funnelObject, "Right Wall", {wallX, 0.f, 0.f}, {wallLength, 0.18f}, wallAngle, funnelColor);
    // The extra 0.4 carries the floor 0.2 past the opening on each side, under the lower ends of
    // the walls.
    stage::Block(funnelObject, "Floor", {0.f, -data.funnelHeight * 0.5f, 0.f},
                 {data.funnelBottomWidth + 0.4f, StageData::kFunnelFloorThickness}, 0.f, funnelColor);
    GameObject& exit = funnelObject.AddChild("Exit Point");
    exit.transform().SetLocalPosition({0.f, -data.funnelHeight * 0.5f - 0.45f, 0.f});

    auto& swerve = funnelObject.AddComponent<Keystone::Scripts::InputController::SwerveController>();
    swerve.maxDisplacement = data.maxDisplacement;
    // Only a starting value: FunnelReach writes its own limit over it on each update, never above
    // this one.
    swerve.maxPositionX = data.maxPositionX;
    auto& reach = funnelObject.AddComponent<FunnelReach>();
    reach.swerve = swerve;
    reach.designLimit = data.maxPositionX;
    reach.armReach = data.funnelTopWidth * 0.5f + 0.09f; // half the wall's thickness past its end
    if (data.cameraPoses.size() > 1) {
        // The second pose is stage two's view. With fewer poses the reach keeps its default half
        // height.
        reach.viewHalfHeight = data.cameraPoses[1].cameraSize;
    }
    auto& funnel = funnelObject.AddComponent<Controllers::FunnelController>();
    funnel.ropeSpawner = spawner;
    funnel.tapControl = tapControl;
    funnel.swerveController = swerve;
    funnel.exitPoint = exit.transform();
    funnel.dropTime = data.dropTime;
    GameObject* content = nullptr;
    engine::Text& count = stage::StageLabel(labels, "Funnel Count", funnelObject.transform(), {0.f, 0.1f, 0.f},
                                            "0", 72.f, Color::Rgb(ui::Palette::kMoney), &content);
    funnel.coinCountText = count;
    // On the label's anchor, which stays active while the count comes and goes.
    auto& view = content->transform().Parent()->gameObject().AddComponent<FunnelCountView>();
    view.funnel = funnel;
    // Only the text's object is toggled. Hiding the anchor would stop the view's own LateUpdate,
    // and the count could not come back.
    view.label = count.gameObject();
    return funnel;
}

} // namespace game
