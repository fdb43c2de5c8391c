/*
 * Assembles stage two under a level root and returns pointers to the controllers that the rest of
 * the level needs. BuildStage runs in dependency order: the rope spawner comes first because the
 * funnel and the tear feedback take it, and the funnel, doors and end point must exist before the
 * stray-coin collector and the door rows are linked to them. Sizes and places come from a
 * StageData, which is the shared shipped one when the caller passes none. StageParts holds plain
 * pointers to components living on the objects built here, so they are only good while those
 * objects exist.
 */
#include "content/gameplay/stage/StageBuilder.h"

#include "content/gameplay/stage/DoorRows.h"
#include "content/gameplay/stage/DoorsBuilder.h"
#include "content/gameplay/stage/EndPointBuilder.h"
#include "content/gameplay/stage/FunnelBuilder.h"
#include "content/gameplay/stage/RopeBuilder.h"
#include "content/gameplay/stage/StageTwoLook.h"
#include "content/gameplay/stage/TearFeedback.h"
#include "content/kit/UiKit.h"
#include "gameplay/stage/CameraController.h"
#include "gameplay/stage/DoorController.h"
#include "gameplay/stage/EndPointCalculateController.h"
#include "gameplay/stage/FunnelController.h"
#include "gameplay/stage/RopeSpawner.h"
#include "gameplay/stage/StrayCoinCollector.h"
#include "platform/ui/Image.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;

Controllers::CameraController& BuildCameraRig(GameObject& levelRoot, const StageData& data,
                                              const StageLinks& links) {
    // The rig starts in pose 0, so the data must hold at least one pose; StageData::Load insists
    // on two.
    GameObject& rig = levelRoot.AddChild("Camera Rig");
    rig.transform().SetLocalPosition(data.cameraPoses[0].cameraPosition);
    rig.transform().SetLocalEulerAngles(data.cameraPoses[0].cameraRotation);
    auto& camera = rig.AddComponent<Controllers::CameraController>();
    camera.machineUnlockController = links.machineUnlockController;
    camera.transitionDuration = data.cameraTransitionDuration;
    camera.eachLayerDistanceOffset = data.eachLayerDistanceOffset;
    camera.cameraPhaseAnimationDataModel = data.cameraPoses;
    return camera;
}

// The flash and shake of a tear and the change of palette into stage two. After the rig, so the shake is
// added to the pose the rig gives the camera each frame.
void BuildTearFeedback(GameObject& levelRoot, const StageData& data, Controllers::RopeSpawner& spawner) {
    auto& tear = levelRoot.AddChild("Tear Feedback").AddComponent<TearFeedback>();
    tear.spawner = spawner;
    GameObject& flashCanvas = ui::ScreenCanvas(tear.gameObject(), "Tear Flash", 28);
    // The flash starts clear and inactive; TearFeedback::Play switches it on and off again around
    // each fade.
    engine::Image& flash = ui::Picture(ui::Stretched(flashCanvas, "Flash"), nullptr, Color::White().WithAlpha(0.f));
    // The picture covers the whole screen, so as a raycast target it would take the taps while it
    // fades.
    flash.SetRaycastTarget(false);
    flash.gameObject().SetActive(false);
    tear.flash = flash;

    auto& look = tear.gameObject().AddComponent<StageTwoLook>();
    look.spawner = spawner;
    look.stageOneTop = Color::Rgb(ui::Palette::kBackgroundTop);
    look.stageOneBottom = Color::Rgb(ui::Palette::kBackgroundBottom);
    look.stageTwoTop = Color::Rgb(ui::Palette::kStageTwoTop);
    look.stageTwoBottom = Color::Rgb(ui::Palette::kStageTwoBottom);
    // Pose 1 is the camera's move into stage two, so the palette waits and fades on the same
    // timing. With a single pose it starts at once and takes one second.
    look.paletteDelay = data.cameraPoses.size() > 1 ? data.cameraPoses[1].delayTime : 0.f;
    look.paletteSeconds = data.cameraPoses.size() > 1 ? data.cameraPoses[1].animationTime : 1.f;
}

} // namespace

StageParts BuildStage(GameObject& levelRoot, int levelIndex, const StageLinks& links) {
    return BuildStage(levelRoot, levelIndex, StageData::Shipped(), links);
}

StageParts BuildStage(GameObject& levelRoot, int levelIndex, const StageData& data, const StageLinks& links) {
    StageParts parts;
    GameObject& stage = levelRoot.AddChild("Stage");
    GameObject& labels = ui::ScreenCanvas(stage, "Stage Labels", 5);

    Controllers::RopeSpawner& spawner = BuildRope(stage, labels, data);
    parts.ropeSpawner = &spawner;
    parts.funnel = &BuildFunnel(stage, labels, data, spawner, links.tapControl);
    // Layouts repeat in turn: with 3 layouts, index 4 gives layout 1. An empty list would make
    // this a division by zero, which Load prevents by refusing a file without levels.
    const StageData::Layout& layout = data.levels[static_cast<std::size_t>(levelIndex) % data.levels.size()];
    parts.doors = &BuildDoors(stage, labels, data, layout);
    const EndPointParts end = BuildEndPoint(levelRoot, stage, labels, data);
    parts.endPoint = end.endPoint;
    parts.income = end.income;

    auto& strays = stage.AddChild("Stray Coins").AddComponent<Controllers::StrayCoinCollector>();
    strays.funnelController = *parts.funnel;
    strays.killPlaneY = data.killPlaneY;
    // The play area spans the half width to either side of the middle, and its bottom edge is the
    // kill plane itself.
    strays.playAreaMin = {-data.playAreaHalfWidth, data.killPlaneY};
    strays.playAreaMax = {data.playAreaHalfWidth, 12.f};

    // The free band between the door rows runs from the funnel's exit to the end point's top.
    if (auto* rows = parts.doors->GetComponent<DoorRows>()) {
        rows->funnelBottom = parts.funnel->exitPoint;
        GameObject& top = parts.endPoint->gameObject().AddChild("Top");
        top.transform().SetLocalPosition({0.f, 0.5f, 0.f});
        rows->endPointTop = top.transform();
    }

    parts.camera = &BuildCameraRig(levelRoot, data, links);
    BuildTearFeedback(levelRoot, data, spawner);
    return parts;
}

} // namespace game
