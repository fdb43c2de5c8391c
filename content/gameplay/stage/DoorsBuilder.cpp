/*
 * Builds the doors of a layout under one object that carries both their controller and the record
 * of their rows on screen. For each door, DoorPanel makes the visible slabs and the trigger and
 * returns the face, whose renderer the door's action then targets. DoorFace fills the same
 * action's text fields, so the action has to exist before it is called. Each door is then entered
 * in both the controller's list and the rows' list, and two side walls close the play area.
 */
#include "content/gameplay/stage/DoorsBuilder.h"

#include "content/gameplay/stage/DoorFeedback.h"
#include "content/gameplay/stage/DoorRows.h"
#include "content/gameplay/stage/StageShapes.h"
#include "content/kit/UiKit.h"
#include "gameplay/stage/DoorController.h"
#include "gameplay/stage/DoorMoveController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <map>
#include <string>

namespace game {
namespace {

using engine::Color;
using engine::GameObject;

// The rounded slab of a door's frame, one mesh per door size, so every door part of a level is drawn in
// one instanced call.
const engine::MeshPtr& DoorMesh(float width, float height) {
    static std::map<std::pair<float, float>, engine::MeshPtr> meshes;
    // The lookup adds an empty entry for a new size, filled just below. References into a std::map
    // survive later insertions, so the returned one stays valid when other sizes are added.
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
        // All three parts share one full-size mesh, so the inset is made by scaling. A width of
        // 1.3 with inset 0.1 gives 1.1 / 1.3, about 0.85. The door's width and height must be more
        // than twice the largest inset, or the scale drops to zero or below.
        o.transform().SetLocalScale({(width - 2.f * inset) / width, (height - 2.f * inset) / height, 1.f});
        o.AddComponent<engine::MeshRenderer>(mesh, stage::Matte(color));
        return o;
    };
    part("Outline", 0.f, 0.06f, Color::Rgb(0x150F36));
    part("Rim", 0.04f, 0.03f, Color::Rgb(0xC3CAD9));
    constexpr float faceInset = 0.1f;
    GameObject& face = part("Panel", faceInset, 0.f, Color::White());
    const glm::vec3 scale = face.transform().LocalScale();
    // The collider is scaled along with the face, so its size is divided by that scale first: 1.3
    // / 0.85 is about 1.54 locally, which comes out as 1.3 again in the door's space. Without this
    // the trigger would cover only the inset face.
    face.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{
        .size = {width / scale.x, height / scale.y, 0.3f}, .isTrigger = true});
    return face;
}

// The sign and the number side by side over the door; the number sits under a holder that bounces.
void DoorFace(Controllers::Door::DoorActionController& action, GameObject& labels, GameObject& door,
              const std::string& name) {
    GameObject* content = nullptr;
    engine::Text& count =
        stage::StageLabel(labels, name, door.transform(), {0.f, 0.f, 0.f}, "", 1.f, Color::White(), &content);
    // Only the label's content object is wanted here. Its own text is switched off because the
    // outlined count below takes its place.
    count.gameObject().SetActive(false);
    // Sized to stay on the panel as stage two's view shows it.
    GameObject& holder = ui::Element(*content, "Holder", {0.5f, 0.5f}, {34.f, 0.f}, {200.f, 100.f});
    action.countField = ui::OutlinedLabel(ui::Stretched(holder, "Count"), "0", 54.f, Color::White());
    // The four signs are made at the same spot, left of the number, and the action gets a
    // reference to each one.
    const auto icon = [&](const char* iconName, const char* sign) {
        GameObject& o = ui::Element(*content, iconName, {0.5f, 0.5f}, {-42.f, 0.f}, {100.f, 100.f});
        return engine::Ref<engine::Text>(ui::OutlinedLabel(o, sign, 62.f, Color::White()));
    };
    action.plusField = icon("Plus", "+");
    action.timesField = icon("Times", "\u00D7");
    action.minusField = icon("Minus", "\u2212");
    action.divineField = icon("Divide", "\u00F7");
}

} // namespace

Controllers::Door::DoorController& BuildDoors(GameObject& stage, GameObject& labels, const StageData& data,
                                              const StageData::Layout& layout) {
    GameObject& doorsObject = stage.AddChild("Doors");
    auto& doors = doorsObject.AddComponent<Controllers::Door::DoorController>();
    auto& rows = doorsObject.AddComponent<DoorRows>();
    // This must be the size the panels are built with: DoorRows projects each door's edges from
    // half this height, and another value would put the bands beside what is drawn.
    rows.doorSize = {data.doorWidth, data.doorHeight};
    for (std::size_t i = 0; i < layout.doors.size(); ++i) {
        const StageData::Door& d = layout.doors[i];
        const std::string name = "Door " + std::to_string(i + 1);
        GameObject& door = doorsObject.AddChild(name);
        // Doors take the funnel's depth, as the side walls below do.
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
        DoorFace(action, labels, door, name);
        auto& mover = door.AddComponent<Controllers::Door::DoorMoveController>();
        mover.isLock = d.locked;
        // A position, not an offset: a door at x 1 with moveX -2 gets x -1. It is read from the
        // door's local position, so that has to be set before.
        mover.direction = door.transform().LocalPosition() + glm::vec3(d.moveX, 0.f, 0.f);
        mover.speed = d.speed;
        mover.delayTime = d.delay;
        doors.doorActionControllers.push_back(action);
        rows.doors.push_back(door.transform());
        auto& feedback = door.AddComponent<DoorFeedback>();
        feedback.door = action;
        feedback.chipParent = doorsObject;
    }

    // The walls span the height between the end point and the funnel. With the funnel at 4 and the
    // end point at -6 they are 10 tall and centred at -1.
    const float wallHeight = data.funnelPosition.y - data.endPointY;
    const float wallY = (data.funnelPosition.y + data.endPointY) * 0.5f;
    for (const float side : {-1.f, 1.f}) {
        // Each wall stands just inside the end point's end. For a width of 8 the centres are at
        // 3.7 either side, and a wall 0.3 wide covers 3.55 to 3.85.
        stage::Block(stage, side < 0.f ? "Left Side" : "Right Side",
                     {side * (data.endPointWidth * 0.5f - 0.3f), wallY, data.funnelPosition.z}, {0.3f, wallHeight},
                     0.f, Color::Rgb(0x3B4252));
    }
    return doors;
}

} // namespace game
