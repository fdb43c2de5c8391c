#include "content/gameplay/stage/StageBuilder.h"

#include "economy/IncomeController.h"
#include "framework/input/SwerveController.h"
#include "content/gameplay/stage/RopeStrandsView.h"
#include "content/gameplay/stage/DoorFeedback.h"
#include "content/gameplay/stage/EndPointArrivals.h"
#include "content/gameplay/stage/StageTwoLook.h"
#include "content/gameplay/stage/TearFeedback.h"
#include "content/kit/WorldLabel.h"
#include "content/kit/FillBar.h"
#include "content/kit/UiKit.h"
#include "content/kit/UiSprites.h"
#include "gameplay/stage/CameraController.h"
#include "gameplay/stage/DoorController.h"
#include "gameplay/stage/DoorMoveController.h"
#include "gameplay/stage/EndPointCalculateController.h"
#include "gameplay/stage/FunnelController.h"
#include "gameplay/stage/RopeSpawner.h"
#include "gameplay/stage/StrayCoinCollector.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/TubeRenderer.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeAttachment.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <deque>
#include <map>
#include <glm/trigonometric.hpp>
#include <memory>

namespace game {
namespace {

using engine::Color;
using engine::GameObject;

std::shared_ptr<engine::Material> Matte(Color color) {
    return std::make_shared<engine::Material>(color);
}

// A box seen face-on, drawn and solid (or a trigger).
GameObject& Block(GameObject& parent, std::string name, glm::vec3 position, glm::vec2 size, float angle,
                  Color color, bool trigger = false) {
    GameObject& block = parent.AddChild(std::move(name));
    block.transform().SetLocalPosition(position);
    block.transform().SetLocalEulerAngles({0.f, 0.f, angle});
    block.transform().SetLocalScale({size.x, size.y, 0.3f});
    block.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box(), Matte(color));
    block.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {1.f, 1.f, 1.f}, .isTrigger = trigger});
    return block;
}

// The rounded slab of a door's frame, one mesh per door size, so every door part of a level is drawn in
// one instanced call.
const engine::MeshPtr& DoorMesh(float width, float height) {
    static std::map<std::pair<float, float>, engine::MeshPtr> meshes;
    engine::MeshPtr& mesh = meshes[{width, height}];
    if (!mesh) {
        mesh = engine::PrimitiveMesh::RoundedPanel(width, height, std::min(width, height) * 0.3f, 0.3f);
    }
    return mesh;
}

// A door's panel inside its frame: a dark outline, a metal rim and the coloured face, all within the
// door's size so the gap between doors stays what the layout says. The face carries the door's trigger
// over the whole size.
GameObject& DoorPanel(GameObject& door, float width, float height) {
    const engine::MeshPtr& mesh = DoorMesh(width, height);
    const auto part = [&](const char* name, float inset, float z, Color color) -> GameObject& {
        GameObject& o = door.AddChild(name);
        o.transform().SetLocalPosition({0.f, 0.f, z});
        o.transform().SetLocalScale({(width - 2.f * inset) / width, (height - 2.f * inset) / height, 1.f});
        o.AddComponent<engine::MeshRenderer>(mesh, Matte(color));
        return o;
    };
    part("Outline", 0.f, 0.06f, Color::Rgb(0x150F36));
    part("Rim", 0.04f, 0.03f, Color::Rgb(0xC3CAD9));
    constexpr float faceInset = 0.1f;
    GameObject& face = part("Panel", faceInset, 0.f, Color::White());
    const glm::vec3 scale = face.transform().LocalScale();
    face.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{
        .size = {width / scale.x, height / scale.y, 0.3f}, .isTrigger = true});
    return face;
}

// A label of the stage's canvas kept over a world point; returns the text.
engine::Text& StageLabel(GameObject& canvas, std::string name, engine::Transform& target, glm::vec3 offset,
                         std::string text, float size, Color color, GameObject** contentOut = nullptr) {
    GameObject& anchor = ui::Element(canvas, name, {0.f, 0.f}, {0.f, 0.f}, {360.f, 110.f});
    GameObject& content = ui::Stretched(anchor, "Content");
    auto& label = anchor.AddComponent<WorldLabel>();
    label.target = target;
    label.offset = offset;
    label.content = content;
    GameObject& textObject = ui::Stretched(content, name + " Text");
    if (contentOut) {
        *contentOut = &content;
    }
    return ui::OutlinedLabel(textObject, std::move(text), size, color);
}

// The rope template: a chain of particles pinned at both ends and in the middle.
const engine::Prefab& RopePrefab(const StageData& data) {
    static std::deque<engine::Prefab> prefabs;
    if (prefabs.empty()) {
        prefabs.push_back({"Stage/Rope", [&data](GameObject& root) {
                               engine::RopeDef def;
                               const float half = data.ropeWidth * 0.5f;
                               def.path.clear();
                               for (int i = 0; i <= 8; ++i) {
                                   const float u = -1.f + 2.f * static_cast<float>(i) / 8.f;
                                   def.path.push_back({u * half, -data.ropeSag * (1.f - u * u), 0.f});
                               }
                               def.particleCount = data.ropeParticles;
                               def.thickness = data.ropeThickness;
                               auto& rope = root.AddComponent<engine::Rope>(def);
                               root.AddComponent<engine::RopeAttachment>(engine::RopeAttachmentDef{.particle = 0});
                               root.AddComponent<engine::RopeAttachment>(engine::RopeAttachmentDef{.particle = -1});
                               // A soft middle lets the rope sag visibly under its load.
                               auto& middle = root.AddComponent<engine::RopeAttachment>(engine::RopeAttachmentDef{
                                   .particle = data.ropeParticles / 2, .compliance = data.ropeMiddleCompliance});
                               auto& tube = root.AddComponent<engine::TubeRenderer>();
                               tube.SetRadius(data.ropeThickness * 1.6f);
                               root.AddComponent<RopeStrandsView>();
                               auto& controller = root.AddComponent<Controllers::RopeController>();
                               controller.rope = rope;
                               controller.middleParticle = middle;
                               controller.ropeRenderers.push_back(tube);
                           }});
    }
    return prefabs.front();
}

} // namespace

StageParts BuildStage(GameObject& levelRoot, int levelIndex, const StageLinks& links) {
    return BuildStage(levelRoot, levelIndex, StageData::Shipped(), links);
}

StageParts BuildStage(GameObject& levelRoot, int levelIndex, const StageData& data, const StageLinks& links) {
    StageParts parts;
    GameObject& stage = levelRoot.AddChild("Stage");
    GameObject& canvas = ui::ScreenCanvas(stage, "Stage Labels", 5);

    // Rope.
    GameObject& spawnPoint = stage.AddChild("Rope Spawn Point");
    spawnPoint.transform().SetLocalPosition(data.ropeSpawnPosition);
    auto& spawner = stage.AddChild("Rope Spawner").AddComponent<Controllers::RopeSpawner>();
    spawner.ropePrefab = &RopePrefab(data);
    spawner.ropeStageSpawnPos = spawnPoint.transform();
    spawner.delayNewRopeSpawn = data.delayNewRopeSpawn;
    spawner.startObjectCount = data.startObjectCount;
    spawner.increaseData = data.coinCountIncrease;
    for (const Color& color : data.ropeColors) {
        spawner.ropeMaterials.push_back(Matte(color));
    }
    // Beside the rope's right end on a dark pill: never over the middle, where the rope tears.
    GameObject* countContent = nullptr;
    spawner.countText = StageLabel(canvas, "Rope Count", spawnPoint.transform(), {2.45f, -0.85f, 0.f}, "", 60.f,
                                   Color::White(), &countContent);
    GameObject& pill = ui::Element(*countContent, "Pill", {0.5f, 0.5f}, {0.f, 0.f}, {250.f, 96.f});
    ui::Panel(pill, Color::Rgb(ui::Palette::kShade, 0.55f)).SetRaycastTarget(false);
    pill.transform().SetSiblingIndex(0);
    parts.ropeSpawner = &spawner;

    // Funnel: two slanted walls and a floor on a kinematic body that the swerve moves.
    GameObject& funnelObject = stage.AddChild("Funnel");
    funnelObject.transform().SetLocalPosition(data.funnelPosition);
    funnelObject.AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.isKinematic = true, .useGravity = false});
    const float slope = (data.funnelTopWidth - data.funnelBottomWidth) * 0.5f;
    const float wallLength = std::hypot(slope, data.funnelHeight);
    const float wallAngle = glm::degrees(std::atan2(data.funnelHeight, slope));
    const float wallX = (data.funnelTopWidth + data.funnelBottomWidth) * 0.25f;
    const Color funnelColor = Color::Rgb(0xC3CAD9);
    Block(funnelObject, "Left Wall", {-wallX, 0.f, 0.f}, {wallLength, 0.18f}, -wallAngle, funnelColor);
    Block(funnelObject, "Right Wall", {wallX, 0.f, 0.f}, {wallLength, 0.18f}, wallAngle, funnelColor);
    Block(funnelObject, "Floor", {0.f, -data.funnelHeight * 0.5f, 0.f}, {data.funnelBottomWidth + 0.4f, StageData::kFunnelFloorThickness}, 0.f,
          funnelColor);
    GameObject& exit = funnelObject.AddChild("Exit Point");
    exit.transform().SetLocalPosition({0.f, -data.funnelHeight * 0.5f - 0.45f, 0.f});
    auto& swerve = funnelObject.AddComponent<Keystone::Scripts::InputController::SwerveController>();
    swerve.maxDisplacement = data.maxDisplacement;
    swerve.maxPositionX = data.maxPositionX;
    auto& funnel = funnelObject.AddComponent<Controllers::FunnelController>();
    funnel.ropeSpawner = spawner;
    funnel.tapControl = links.tapControl;
    funnel.swerveController = swerve;
    funnel.exitPoint = exit.transform();
    funnel.dropTime = data.dropTime;
    funnel.coinCountText = StageLabel(canvas, "Funnel Count", funnelObject.transform(), {0.f, 0.1f, 0.f}, "0", 72.f,
                                      Color::Rgb(ui::Palette::kMoney));
    parts.funnel = &funnel;

    // Doors.
    const StageData::Layout& layout = data.levels[static_cast<std::size_t>(levelIndex) % data.levels.size()];
    GameObject& doorsObject = stage.AddChild("Doors");
    auto& doors = doorsObject.AddComponent<Controllers::Door::DoorController>();
    for (std::size_t i = 0; i < layout.doors.size(); ++i) {
        const StageData::Door& d = layout.doors[i];
        GameObject& door = doorsObject.AddChild("Door " + std::to_string(i + 1));
        door.transform().SetLocalPosition({d.x, d.y, data.funnelPosition.z});
        GameObject& panel = DoorPanel(door, data.doorWidth, data.doorHeight);
        panel.SetTag("Bonus Door");
        auto& action = door.AddComponent<Controllers::Door::DoorActionController>();
        action.container = door;
        action.targetObject = panel.GetComponent<engine::MeshRenderer>();
        action.sumColor = data.plusColor;
        action.multiplyColor = data.timesColor;
        action.minusColor = data.minusColor;
        action.divineColor = data.divideColor;
        GameObject* content = nullptr;
        engine::Text& count =
            StageLabel(canvas, "Door " + std::to_string(i + 1), door.transform(), {0.f, 0.f, 0.f}, "", 1.f,
                       Color::White(), &content);
        // The sign and the number side by side; the number sits under a holder that bounces.
        engine::GameObject& textObject = count.gameObject();
        textObject.SetActive(false);
        GameObject& holder = ui::Element(*content, "Holder", {0.5f, 0.5f}, {40.f, 0.f}, {200.f, 100.f});
        action.countField = ui::OutlinedLabel(ui::Stretched(holder, "Count"), "0", 64.f, Color::White());
        const auto icon = [&](const char* name, const char* sign) {
            GameObject& o = ui::Element(*content, name, {0.5f, 0.5f}, {-50.f, 0.f}, {100.f, 100.f});
            return engine::Ref<engine::Text>(ui::OutlinedLabel(o, sign, 72.f, Color::White()));
        };
        action.plusField = icon("Plus", "+");
        action.timesField = icon("Times", "\u00D7");
        action.minusField = icon("Minus", "\u2212");
        action.divineField = icon("Divide", "\u00F7");
        auto& mover = door.AddComponent<Controllers::Door::DoorMoveController>();
        mover.isLock = d.locked;
        mover.direction = door.transform().LocalPosition() + glm::vec3(d.moveX, 0.f, 0.f);
        mover.speed = d.speed;
        mover.delayTime = d.delay;
        doors.doorActionControllers.push_back(action);
        auto& feedback = door.AddComponent<DoorFeedback>();
        feedback.door = action;
        feedback.chipParent = doorsObject;
    }
    parts.doors = &doors;

    // Walls beside the doors keep bouncing coins in play.
    const float wallHeight = data.funnelPosition.y - data.endPointY;
    const float wallY = (data.funnelPosition.y + data.endPointY) * 0.5f;
    for (const float side : {-1.f, 1.f}) {
        Block(stage, side < 0.f ? "Left Side" : "Right Side",
              {side * (data.endPointWidth * 0.5f - 0.3f), wallY, data.funnelPosition.z}, {0.3f, wallHeight}, 0.f,
              Color::Rgb(0x3B4252));
    }

    // End point.
    GameObject& endObject = Block(stage, "End Point", {0.f, data.endPointY, data.funnelPosition.z},
                                  {data.endPointWidth, data.endPointHeight}, 0.f, Color::Rgb(ui::Palette::kShade), true);
    // The income target spans levels: one controller for the scene, made with the first level.
    parts.income = Controllers::IncomeController::Instance();
    if (!parts.income) {
        GameObject& incomeObject = levelRoot.scene().CreateObject("IncomeController");
        incomeObject.transform().SetPosition({0.f, data.endPointY + 0.6f, data.funnelPosition.z});
        parts.income = &incomeObject.AddComponent<Controllers::IncomeController>();
        parts.income->startMoney = data.startMoney;
        parts.income->increaseData = data.incomeIncrease;
    }
    // Before the controller on the same object, so the pay-out's "+$N" knows where its coin came in.
    endObject.AddComponent<EndPointArrivals>();
    auto& endPoint = endObject.AddComponent<Controllers::EndPointCalculateController>();
    // Inside the band, where the rising "$N" of arriving coins never covers them: gain left, target right.
    const float labelX = data.endPointWidth * 0.27f;
    endPoint.countTextField = StageLabel(canvas, "Gain", endObject.transform(), {-labelX, -0.15f, 0.f}, "", 56.f,
                                         Color::White());
    endPoint.totalTextField = StageLabel(canvas, "Target", endObject.transform(), {labelX, -0.15f, 0.f}, "", 56.f,
                                         Color::Rgb(ui::Palette::kMoney));
    GameObject& barAnchor = ui::Element(canvas, "Progress", {0.f, 0.f}, {0.f, 0.f}, {760.f, 40.f});
    auto& barLabel = barAnchor.AddComponent<WorldLabel>();
    barLabel.target = endObject.transform();
    barLabel.offset = {0.f, 0.27f, 0.f}; // inside the band's top, clear of the labels under it
    ui::Panel(ui::Stretched(barAnchor, "Back"), Color::Rgb(0x374151)); // a track that reads on the dark band
    // The fill amount lives on a hidden image; a rounded bar of that length is what shows.
    engine::Image& fill = ui::Picture(ui::Stretched(barAnchor, "Fill"), nullptr, Color::White().WithAlpha(0.f));
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetRaycastTarget(false);
    GameObject& barObject = ui::Element(barAnchor, "Bar", {0.f, 0.5f}, {0.f, 0.f}, {40.f, 40.f});
    engine::RectTransform::Of(barObject).Place({0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.f}, {40.f, 40.f});
    // Sliced, so its ends stay round at any length instead of stretching into an ellipse.
    engine::Image& barPicture = ui::Panel(barObject, Color::Rgb(ui::Palette::kGreen));
    barPicture.SetRaycastTarget(false);
    auto& fillBar = barAnchor.AddComponent<ui::FillBar>();
    fillBar.source = fill;
    fillBar.bar = barPicture;
    endPoint.progressImage = fill;
    GameObject& effect = ui::Stretched(barAnchor, "Target Complete");
    ui::Panel(effect, Color::Rgb(0xFFD60A, 0.85f));
    effect.SetActive(false);
    endPoint.progressCompleteEffect = effect;
    parts.endPoint = &endPoint;

    auto& strays = stage.AddChild("Stray Coins").AddComponent<Controllers::StrayCoinCollector>();
    strays.funnelController = funnel;
    strays.killPlaneY = data.killPlaneY;
    strays.playAreaMin = {-data.playAreaHalfWidth, data.killPlaneY};
    strays.playAreaMax = {data.playAreaHalfWidth, 12.f};

    // Camera rig, starting at the stage-one pose.
    GameObject& rig = levelRoot.AddChild("Camera Rig");
    rig.transform().SetLocalPosition(data.cameraPoses[0].cameraPosition);
    rig.transform().SetLocalEulerAngles(data.cameraPoses[0].cameraRotation);
    auto& camera = rig.AddComponent<Controllers::CameraController>();
    camera.machineUnlockController = links.machineUnlockController;
    camera.transitionDuration = data.cameraTransitionDuration;
    camera.eachLayerDistanceOffset = data.eachLayerDistanceOffset;
    camera.cameraPhaseAnimationDataModel = data.cameraPoses;
    parts.camera = &camera;

    // After the rig, so its shake is added to the pose the rig gives the camera each frame.
    auto& tear = levelRoot.AddChild("Tear Feedback").AddComponent<TearFeedback>();
    tear.spawner = spawner;
    GameObject& flashCanvas = ui::ScreenCanvas(tear.gameObject(), "Tear Flash", 28);
    engine::Image& flash = ui::Picture(ui::Stretched(flashCanvas, "Flash"), nullptr, Color::White().WithAlpha(0.f));
    flash.SetRaycastTarget(false);
    flash.gameObject().SetActive(false);
    tear.flash = flash;

    auto& look = tear.gameObject().AddComponent<StageTwoLook>();
    look.spawner = spawner;
    look.stageOneTop = Color::Rgb(ui::Palette::kBackgroundTop);
    look.stageOneBottom = Color::Rgb(ui::Palette::kBackgroundBottom);
    look.stageTwoTop = Color::Rgb(ui::Palette::kStageTwoTop);
    look.stageTwoBottom = Color::Rgb(ui::Palette::kStageTwoBottom);
    look.paletteDelay = data.cameraPoses.size() > 1 ? data.cameraPoses[1].delayTime : 0.f;
    look.paletteSeconds = data.cameraPoses.size() > 1 ? data.cameraPoses[1].animationTime : 1.f;
    return parts;
}

} // namespace game
