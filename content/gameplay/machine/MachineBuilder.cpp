/*
 * Assembles the slot machine as a tree of objects under a level and wires its controllers
 * together. BuildMachine creates the controllers first, then the body discs, then one ring of
 * slots and one set of knives per layer, and lastly the hub with the turbo feedback. The helpers
 * share one Looks value for materials and meshes, and place parts by the depth constants, where a
 * smaller z is nearer the camera. Coins are not placed here: CoinTypes registers a template for
 * each type and hands the list to the coin type controller. The returned MachineParts points into
 * the finished tree.
 */
#include "content/gameplay/machine/MachineBuilder.h"

#include "economy/PlayerUpgradeController.h"
#include "framework/ui/UpgradeInfoPanel.h"
#include "content/gameplay/machine/CoinSpin.h"
#include "content/gameplay/machine/DefaultMachineUpgrades.h"
#include "content/gameplay/machine/MachineMeshes.h"
#include "content/gameplay/machine/TurboFeedback.h"
#include "content/kit/UiKit.h"
#include "content/kit/UiSprites.h"
#include "content/kit/WorldLabel.h"
#include "gameplay/machine/MachineKnife.h"
#include "gameplay/machine/MachineLayer.h"
#include "gameplay/machine/Slot.h"
#include "gameplay/machine/SlotObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/resources/PrefabRegistry.h"
#include "platform/ui/SpriteFactory.h"

#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <memory>
#include <vector>

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MaterialPtr;
using engine::MeshPtr;
using Gameplay::MainSlotMachine::CoinTypeData;
using Gameplay::MainSlotMachine::LayerKnifeData;
using Gameplay::MainSlotMachine::LayerKnives;
using Gameplay::MainSlotMachine::MachineKnife;
using Gameplay::MainSlotMachine::MachineLayer;
using Gameplay::MainSlotMachine::Slot;
using Gameplay::MainSlotMachine::SlotObject;

// Depths in front of the body (the camera looks along +z from below zero).
constexpr float kBandZ = -0.01f;
// Wells, blocks, knives and hub are stacked in this order towards the camera. Keep the gaps when
// changing one: a blade is 0.05 deep around -0.25, so its back is at -0.225, still in front of the
// blocks' centres at -0.1.
constexpr float kWellZ = -0.03f;
constexpr float kBlockZ = -0.1f;
constexpr float kKnifeZ = -0.25f;
constexpr float kHubZ = -0.35f;
// Less than the hub rim's radius of 0.46, so the first 0.11 of each blade lies under the hub and
// no gap shows at the joint.
constexpr float kKnifeRoot = 0.35f; // where blades leave the hub
constexpr float kSocketRadius = 0.25f; // a slot's round socket, a little wider than its coin

MaterialPtr Matte(Color color) {
    return std::make_shared<engine::Material>(color);
}

// Each call makes a new material, so parts that should share one must share the pointer. Glow is
// the emission strength and stays at 0 unless asked for.
MaterialPtr Metal(Color color, float metallic, float glow = 0.f) {
    auto material = std::make_shared<engine::Material>(color);
    material->SetMetallic(metallic);
    material->SetEmission(glow);
    return material;
}

// Plastic that keeps most of its own colour under the scene's cool light: the toy body reads white.
MaterialPtr Plastic(Color color, float glow = 0.55f) {
    auto material = std::make_shared<engine::Material>(color);
    material->SetEmission(glow);
    return material;
}

// Discs as large as the machine need more sides than the shared cylinder to read round.
const MeshPtr& RoundCylinder() {
    // Built on the first call and kept for every later machine. The mesh has a radius of 0.5 and a
    // height of 2, so a scale in x and z is a diameter while a scale in y is half the thickness;
    // Disc relies on both.
    static const MeshPtr mesh = engine::PrimitiveMesh::CreateCylinder(72, 0.5f, 2.f);
    return mesh;
}

// The machine's shared looks, one material per colour: a light toy body with grey-blue rims, dark
// sockets the coins of every type read against, and gold padlocks on grey sockets still to buy.
struct Looks {
    MaterialPtr shadow = Matte(Color::Rgb(0x0B0820, 0.35f));
    MaterialPtr lip = Plastic(Color::Rgb(0x8F97AD), 0.3f);
    MaterialPtr rim = Plastic(Color::Rgb(0xC3CAD9));
    MaterialPtr body = Plastic(Color::Rgb(0xECEFF4));
    MaterialPtr band = Plastic(Color::Rgb(0xDDE2EB));
    MaterialPtr groove = Plastic(Color::Rgb(0xC3CAD9));
    MaterialPtr hubRim = Plastic(Color::Rgb(0xC3CAD9));
    MaterialPtr hub = Plastic(Color::Rgb(0xECEFF4));
    MaterialPtr cap = Metal(Color::Rgb(0xFFC83D), 0.6f, 0.35f);
    MaterialPtr block = Metal(Color::Rgb(0xC3CAD9), 0.7f);
    MaterialPtr well = Matte(Color::Rgb(0x3B4252));
    MaterialPtr socketRim = Plastic(Color::Rgb(0xAEB6C8));
    MaterialPtr locked = Matte(Color::Rgb(0x6B7280));
    MaterialPtr padlock = Metal(Color::Rgb(0xFFC83D), 0.45f, 0.35f);
    MaterialPtr shackle = Metal(Color::Rgb(0xD8DEE9), 0.6f);
    MaterialPtr keyhole = Matte(Color::Rgb(0x3B4252));
    MaterialPtr guard = Matte(Color::Rgb(0x4C566A));
    MaterialPtr edge = Metal(Color::White(), 0.3f);
    MeshPtr box = engine::PrimitiveMesh::Box();
    MeshPtr cylinder = RoundCylinder();
    MeshPtr lockBody = engine::PrimitiveMesh::RoundedPanel(0.3f, 0.24f, 0.07f, 0.08f);
    // The ring begins where the well ends, so it frames the socket floor without covering it.
    MeshPtr socketRing = MachineMeshes::Ring(kSocketRadius, kSocketRadius + 0.035f, 32);
};

// Position, angles and scale are in the parent's space. The scale acts along the mesh's own axes
// before the turn, which is why a disc is given its thickness in y although it ends up lying along
// z. The object is returned so that callers can move it afterwards or keep its transform.
GameObject& Solid(GameObject& parent, const char* name, const MeshPtr& mesh, const MaterialPtr& material,
                  glm::vec3 position, glm::vec3 scale, glm::vec3 euler = glm::vec3(0.f)) {
    GameObject& object = parent.AddChild(name);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalEulerAngles(euler);
    object.transform().SetLocalScale(scale);
    object.AddComponent<engine::MeshRenderer>(mesh, material);
    return object;
}

// A disc facing the camera: the unit cylinder laid along z.
GameObject& Disc(GameObject& parent, const char* name, const Looks& looks, const MaterialPtr& material,
                 float radius, float z, float thickness) {
    // Here z is the front face, not the middle: the centre is pushed back by half the thickness.
    // The body, with z 0 and thickness 0.5, is centred at 0.25 and fills 0 to 0.5. The disc lands
    // on the parent's own axis, so anything off centre has to use Solid or be moved afterwards.
    return Solid(parent, name, looks.cylinder, material, {0.f, 0.f, z + thickness * 0.5f},
                 {2.f * radius, thickness * 0.5f, 2.f * radius}, {-90.f, 0.f, 0.f});
}

// The machine is built again at every level and upgrade: an icon is drawn once for its name and colour.
engine::SpritePtr Icon(const std::string& name, engine::Color color,
                       const std::function<engine::SpritePtr(const std::string&, engine::Color)>& draw) {
    // The cache lives as long as the program and its key is the name plus all four colour
    // channels. Anything else that changes the drawing, such as its size or outline, must also
    // change the name, or the earlier picture comes back.
    static std::map<std::tuple<std::string, float, float, float, float>, engine::SpritePtr> drawn;
    // Indexing adds an empty entry for a new key, and the reference lets the drawing below fill it
    // in place. If drawing yields null, the entry stays empty and the next call tries again.
    engine::SpritePtr& icon = drawn[{name, color.r, color.g, color.b, color.a}];
    if (!icon) {
        icon = draw(name, color);
    }
    return icon;
}

engine::SpritePtr CoinIcon(const MachineData::CoinType& type) {
    // The "Coin " prefix keeps a coin type apart from a knife of the same name and colour, since
    // both use one cache.
    return Icon("Coin " + type.name, type.color, [](const std::string& name, engine::Color color) {
        constexpr int size = 96;
        // The shape function gives a distance that is negative inside the coin. With size 96 the
        // centre is (48, 48) and the radius 43.2, which leaves a margin of 4.8 pixels for a soft
        // edge.
        return engine::SpriteFactory::FromShape(
            name, size, size, [](glm::vec2 p) { return glm::length(p - glm::vec2(size * 0.5f)) - size * 0.45f; },
            color);
    });
}

engine::SpritePtr KnifeIcon(const MachineData::Knife& knife) {
    return Icon("Knife " + knife.name, knife.color, [](const std::string& name, engine::Color color) {
        // The outline is symmetric about x = 48, the middle of the picture, and runs from y = 6 to
        // the point at y = 92. The shape function takes its own copy of these corners.
        const std::vector<glm::vec2> blade = {{44.f, 6.f}, {52.f, 6.f}, {56.f, 70.f}, {48.f, 92.f}, {40.f, 70.f}};
        return engine::SpriteFactory::FromShape(
            name, 96, 96, [blade](glm::vec2 p) { return engine::SpriteFactory::PolygonDistance(p, blade); }, color);
    });
}

// Registers the coin templates and returns the coin types in data order.
std::vector<CoinTypeData> CoinTypes(const MachineData& data) {
    std::vector<CoinTypeData> types;
    for (const MachineData::CoinType& type : data.coinTypes) {
        // One material per coin type serves both the template's picture and the
        // CurrentCoinMaterial entry, so a change to it shows on every coin that uses it. Each call
        // of CoinTypes makes new ones.
        const MaterialPtr material = Metal(type.color, 0.85f);
        material->SetName(type.name);
        // The template function captures copies of the coin's numbers, its value and the material
        // pointer, never a reference to data, because it can run long after this loop and after
        // data has gone.
        const MachineData::Coin coin = data.coin;
        const float value = type.value;
        // The address of the registered prefab goes into CoinTypeData below, so the registry's
        // entry has to stay in place for as long as the machine uses its coin types.
        const engine::Prefab& prefab = engine::PrefabRegistry::Register(
            {CoinTemplateName(type.name), [coin, value, material](GameObject& root) {
                 auto& slotObject = root.AddComponent<SlotObject>();
                 slotObject.value = value;
                 root.AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = coin.mass,
                                                                           .isKinematic = false,
                                                                           .useGravity = true,
                                                                           .drag = 0.f,
                                                                           .angularDrag = coin.angularDrag});
                 slotObject.collider = &root.AddComponent<engine::CircleCollider>(
                     engine::CircleColliderDef{.center = glm::vec3(0.f),
                                               .radius = coin.radius,
                                               .isTrigger = false,
                                               .friction = coin.friction,
                                               .bounciness = coin.bounciness});
                 slotObject.audioSource = &root.AddComponent<engine::AudioSource>();
                 // The picture is a separate child so that CoinSpin can turn and resize it while
                 // the collider on the root keeps its radius.
                 GameObject& mesh = root.AddChild("Mesh");
                 // Scales of the coin picture are diameters. A pictureRadius of 0.25 gives 0.5
                 // here, and a body radius of 0.2 makes droppedPictureSize 0.4, so a dropped coin
                 // is drawn exactly as wide as it collides.
                 mesh.transform().SetLocalScale(glm::vec3(2.f * coin.pictureRadius));
                 mesh.AddComponent<engine::MeshRenderer>(MachineMeshes::FacingCoin(), material);
                 auto& spin = root.AddComponent<CoinSpin>();
                 spin.picture = mesh.transform();
                 spin.droppedPictureSize = 2.f * coin.radius;
             }});
        types.push_back({.CurrentCoinPrefab = &prefab,
                         .CurrentCoinMaterial = material,
                         .coinSprite = CoinIcon(type),
                         .incomeLevel = type.incomeLevel});
    }
    return types;
}

// A gold padlock standing upright on screen whatever the slot's angle: the rings do not turn, so
// turning it back once holds.
void Padlock(GameObject& parent, const Looks& looks, float slotDegrees) {
    GameObject& padlock = parent.AddChild("Padlock");
    padlock.transform().SetLocalPosition({0.f, 0.f, kWellZ - 0.07f});
    // The slot itself is turned by slotDegrees, so the opposite turn cancels it. A slot at 30
    // degrees is turned by -60 and its padlock by +60, which leaves the padlock upright.
    padlock.transform().SetLocalEulerAngles({0.f, 0.f, -slotDegrees});
    padlock.transform().SetLocalScale(glm::vec3(1.25f));
    Solid(padlock, "Shackle", MachineMeshes::Shackle(), looks.shackle, {0.f, -0.045f, 0.01f}, glm::vec3(0.19f));
    Solid(padlock, "Body", looks.lockBody, looks.padlock, {0.f, -0.075f, 0.f}, glm::vec3(1.f));
    // The keyhole is a flat cylinder turned like a Disc, but placed through Solid because it sits
    // below the padlock's centre. Its z of -0.045 and that of the slot under it bring both to the
    // front of the lock body.
    Solid(padlock, "Keyhole", looks.cylinder, looks.keyhole, {0.f, -0.055f, -0.045f}, {0.07f, 0.005f, 0.07f},
          {-90.f, 0.f, 0.f});
    Solid(padlock, "Keyhole Slot", looks.box, looks.keyhole, {0.f, -0.105f, -0.045f}, {0.03f, 0.07f, 0.01f});
}

// Builds one slot on its ring, with two alternative looks under it, Unlocked and Locked, each with
// its own socket. The angle is in degrees, counted from the right-hand side towards the top. The
// slot's component gets pointers to these children, so they must stay in the tree as long as it
// does.
Slot& BuildSlot(GameObject& holder, const MachineData& data, const Looks& looks, float radius,
                float degrees) {
    const float a = glm::radians(degrees);
    GameObject& object = holder.AddChild("Slot");
    object.transform().SetLocalPosition({radius * std::cos(a), radius * std::sin(a), 0.f});
    // The slot's up points away from the hub: blocks slide outwards and coins leave from the outer end.
    object.transform().SetLocalEulerAngles({0.f, 0.f, degrees - 90.f});
    auto& slot = object.AddComponent<Slot>();
    slot.centerAngleModifier = data.slot.centerAngleModifier;
    slot.rotateSpeed = data.slot.rotateSpeed;
    slot.firstThrowDuration = data.slot.firstThrowDuration;
    slot.objectThrowPower = data.slot.objectThrowPower;
    slot.rotateAnimSec = data.slot.rotateAnimSec;

    // Round sockets; the coin in one pokes out a little as the knife comes round.
    const auto socket = [&](GameObject& parent, const MaterialPtr& floor) {
        Disc(parent, "Well", looks, floor, kSocketRadius, kWellZ, 0.02f);
        Solid(parent, "Socket Rim", looks.socketRing, looks.socketRim, {0.f, 0.f, kWellZ - 0.005f}, glm::vec3(1.f));
    };
    GameObject& unlocked = object.AddChild("Unlocked");
    socket(unlocked, looks.well);
    GameObject& start = unlocked.AddChild("Block Start");
    // Start and target are empty markers 0.09 apart along the slot's up. They share the block's
    // parent, so the block's start can be copied as a local position without converting it.
    start.transform().SetLocalPosition({0.f, -0.02f, kBlockZ});
    GameObject& target = unlocked.AddChild("Block Target");
    target.transform().SetLocalPosition({0.f, 0.07f, kBlockZ});
    GameObject& block = Solid(unlocked, "Block", MachineMeshes::FacingCoin(), looks.block,
                              start.transform().LocalPosition(), glm::vec3(data.slot.blockSize));
    GameObject& locked = object.AddChild("Locked");
    socket(locked, looks.locked);
    Padlock(locked, looks, degrees - 90.f);
    GameObject& spawn = object.AddChild("Spawn");
    // The spawn point is 0.3 out from the slot's centre, beyond the socket's radius of 0.25, and
    // hangs on the slot itself so that it belongs to neither look.
    spawn.transform().SetLocalPosition({0.f, 0.3f, kBlockZ});

    slot.unlockedObjects.emplace_back(&unlocked);
    slot.lockedObjects.emplace_back(&locked);
    slot.objectBlock = &block.transform();
    slot.objectBlockStartPos = &start.transform();
    slot.objectBlockTargetPos = &target.transform();
    slot.objectSpawnPos = &spawn.transform();
    return slot;
}

// Builds one knife pointing straight up from the hub, in the space of the knives' holder. The
// length runs from the machine's centre to the tip, not from the hub's edge.
MachineKnife& BuildKnife(GameObject& knives, const MachineData::Knife& look, const Looks& looks, int layer,
                         float length) {
    GameObject& object = knives.AddChild("Knife " + std::to_string(layer) + " " + look.name);
    auto& knife = object.AddComponent<MachineKnife>();
    // With a length of 2.25 the visible blade is 1.9 long. Boxes are placed by their middle, so it
    // is centred at 0.35 + 0.95 = 1.3 and ends exactly at 2.25, where the tip and its trail sit.
    const float blade = length - kKnifeRoot;
    // A dark backing outlines the pale steel against the machine's body.
    Solid(object, "Backing", looks.box, looks.well, {0.f, kKnifeRoot + blade * 0.5f, kKnifeZ + 0.03f},
          {look.width + 0.09f, blade + 0.08f, 0.03f});
    Solid(object, "Blade", looks.box, Metal(look.color, 0.6f), {0.f, kKnifeRoot + blade * 0.5f, kKnifeZ},
          {look.width, blade, 0.05f});
    Solid(object, "Edge", looks.box, looks.edge, {0.f, kKnifeRoot + blade * 0.5f, kKnifeZ - 0.03f},
          {look.width * 0.3f, blade * 0.96f, 0.01f});
    Solid(object, "Guard", looks.box, looks.guard, {0.f, kKnifeRoot + 0.05f, kKnifeZ - 0.01f},
          {look.width * 2.2f, 0.08f, 0.07f});
    GameObject& tip = object.AddChild("Tip");
    tip.transform().SetLocalPosition({0.f, length, kKnifeZ});
    auto& trail = tip.AddComponent<engine::TrailRenderer>();
    trail.SetTime(look.trailTime);
    // The trail only runs in turbo: a hot gold streak that reads on the light body and the dark sky.
    trail.SetWidths(look.width * 2.8f, 0.f);
    // The second colour has zero alpha and the end width is 0, so the streak thins and fades out
    // together instead of ending in a hard edge.
    trail.SetColors(Color::Rgb(0xFFD60A), Color::Rgb(0xFF9F0A, 0.f));
    knife.trailRenderer = &trail;
    return knife;
}

// The ripple under the finger and the turbo badge, over the screens' buttons but letting pointers through.
void BuildTurboFeedback(GameObject& root, GameObject& hub, const MachineParts& parts, const MachineData& data) {
    // Needs parts.player and parts.rotation already set, as both are copied into the feedback
    // here.
    GameObject& canvas = ui::ScreenCanvas(root, "Turbo Feedback", 40);
    auto& feedback = canvas.AddComponent<TurboFeedback>();
    feedback.player = parts.player;
    feedback.rotation = parts.rotation;
    feedback.hub = hub.transform();
    feedback.audioSource = &canvas.AddComponent<engine::AudioSource>();

    GameObject& ripple = ui::Element(canvas, "Ripple", {0.f, 0.f}, {0.f, 0.f}, {60.f, 60.f});
    ui::Picture(ripple, ui::UiSprites::Ring(), Color::Rgb(ui::Palette::kMoney));
    feedback.ripple = ripple;

    // Beside the machine's upper right, clear of the money counter above it.
    GameObject& label = ui::Element(canvas, "Turbo Label", {0.f, 0.f}, {0.f, 0.f}, {180.f, 100.f});
    auto& follow = label.AddComponent<WorldLabel>();
    follow.target = root.transform();
    // The offset puts the badge about 1.08 body radii from the centre. For a radius of 3 that is
    // (2.16, 2.4), roughly 3.23 away and so just outside the body.
    follow.offset = {data.bodyRadius * 0.72f, data.bodyRadius * 0.8f, 0.f};
    // WorldLabel moves the label while TurboFeedback is given the badge inside it, so changes to
    // the badge do not disturb the following.
    GameObject& badge = ui::Stretched(label, "Turbo Badge");
    ui::Panel(badge, Color::Rgb(ui::Palette::kOrange));
    ui::OutlinedLabel(ui::Stretched(badge, "Caption"), fmt::format("x{}", data.turboSpeedMultiplier), 64.f,
                      Color::White());
    feedback.badge = badge;
    ui::PassPointersThrough(canvas);
}

} // namespace

// The registry key for a coin type: "Gold" becomes "Coins/Gold". Type names must be unique, since
// two equal names would ask for the same key.
std::string CoinTemplateName(const std::string& coinTypeName) {
    return "Coins/" + coinTypeName;
}

MachineParts BuildMachine(GameObject& levelRoot, const MachineLinks& links) {
    // Loaded on the first call and reused for every later machine, so changes to the source data
    // do not show until the program restarts.
    static const MachineData data = MachineData::Load();
    return BuildMachine(levelRoot, data, links);
}

MachineParts BuildMachine(GameObject& levelRoot, const MachineData& data, const MachineLinks& links) {
    // Lives only during the build. The renderers hold shared pointers to its materials and meshes,
    // which keep those alive once this goes.
    const Looks looks;
    MachineParts parts;
    GameObject& root = levelRoot.AddChild("Machine");
    root.transform().SetLocalPosition(data.position);
    parts.root = &root;

    parts.tapControl = &root.AddComponent<Keystone::Scripts::InputController::TapControl>();
    parts.tapControl->isActive = true;
    parts.rotation = &root.AddComponent<Controllers::MachineRotationController>();
    parts.rotation->objectsRestrictZPos = data.objectsRestrictZPos;
    parts.rotation->turboSpeedMultiplier = data.turboSpeedMultiplier;
    parts.unlock = &root.AddComponent<Controllers::MachineUnlockController>();
    parts.unlock->playerUpgradeController = links.playerUpgradeController;
    parts.unlock->knifeUpgradePanel = links.knifeUpgradePanel;
    parts.coinTypes = &root.AddComponent<Controllers::MachineCoinTypeController>();
    parts.coinTypes->playerUpgradeController = links.playerUpgradeController;
    parts.coinTypes->coinUpdatePanel = links.coinUpdatePanel;
    parts.coinTypes->coinTypes = CoinTypes(data);
    parts.player = &root.AddComponent<Controllers::PlayerMachineController>();
    parts.player->tapControl = parts.tapControl;
    parts.player->machineRotationController = parts.rotation;
    parts.player->tapSpeedTime = data.tapSpeedTime;
    // Only the numbers are stored here. The slots are unlocked in the component's Start, which
    // needs the layers that the loop below adds to parts.unlock.
    auto& defaults = root.AddComponent<DefaultMachineUpgrades>();
    defaults.unlockController = parts.unlock;
    defaults.rotationController = parts.rotation;
    defaults.slots = data.withoutUpgrades.slots;
    defaults.rotationSpeed = data.withoutUpgrades.rotationSpeed;

    GameObject& shadow = Disc(root, "Shadow", looks, looks.shadow, data.bodyRadius + 0.2f, 0.4f, 0.1f);
    // The shadow is as wide as the lip and lies behind it, so without this shift down and to the
    // right it would be hidden. With it, a thin crescent shows.
    shadow.transform().SetLocalPosition(shadow.transform().LocalPosition() + glm::vec3(0.14f, -0.2f, 0.f));
    // Lip, rim and body are each narrower and nearer the camera than the one before, with fronts
    // at 0.15, 0.1 and 0, so each leaves a ring of the last one showing.
    Disc(root, "Lip", looks, looks.lip, data.bodyRadius + 0.2f, 0.15f, 0.5f);
    Disc(root, "Rim", looks, looks.rim, data.bodyRadius + 0.15f, 0.1f, 0.5f);
    Disc(root, "Body", looks, looks.body, data.bodyRadius, 0.f, 0.5f);

    // The centre faces the camera so that a positive speed turns it clockwise on screen, the way the
    // slots count their passes; the knives' holder turns back so that the blades are built unflipped.
    GameObject& center = root.AddChild("Center");
    center.transform().SetLocalEulerAngles({0.f, 180.f, 0.f});
    parts.rotation->centerRotateObject = &center.transform();
    GameObject& knives = center.AddChild("Knives");
    // The two half turns cancel at rest. Without this one, the blades' z of -0.25 would become
    // +0.25, inside the body, and they would vanish from view.
    knives.transform().SetLocalEulerAngles({0.f, 180.f, 0.f});

    for (std::size_t l = 0; l < data.layers.size(); ++l) {
        const MachineData::Layer& layer = data.layers[l];
        const int number = static_cast<int>(l) + 1;
        GameObject& layerObject = root.AddChild("Layer " + std::to_string(number));
        auto& machineLayer = layerObject.AddComponent<MachineLayer>();
        // Locked layers still show their groove, so the machine reads as rings waiting to open.
        Solid(layerObject, "Groove", MachineMeshes::Ring(layer.radius + 0.265f, layer.radius + 0.295f),
              looks.groove, {0.f, 0.f, kBandZ}, glm::vec3(1.f));
        GameObject& holder = layerObject.AddChild("Holder");
        // Band and slots go under the holder that MachineLayer is given, while the groove hangs on
        // the layer object and so does not depend on the holder.
        machineLayer.layerHolder = &holder;
        Solid(holder, "Band", MachineMeshes::Ring(layer.radius - 0.25f, layer.radius + 0.25f), looks.band,
              {0.f, 0.f, kBandZ}, glm::vec3(1.f));
        for (int s = 0; s < layer.slots; ++s) {
            // Slots follow one another clockwise at equal steps. With firstSlotAngle 90 and 8
            // slots they stand at 90, 45, 0, -45 and so on. A layer with no slots never reaches
            // the division.
            const float degrees =
                layer.firstSlotAngle - 360.f * static_cast<float>(s) / static_cast<float>(layer.slots);
            machineLayer.slots.emplace_back(&BuildSlot(holder, data, looks, layer.radius, degrees));
        }
        // Each pass adds one entry to layers and one to layerKnifes2, so the same index means the
        // same layer in both lists. Keep the two additions paired.
        parts.unlock->layers.emplace_back(&machineLayer);

        LayerKnives layerKnives;
        for (const MachineData::Knife& look : data.knives) {
            // Every knife look is built for every layer, all in the same pose, and passed on with
            // its speed level in data order. The length reaches the outer edge of the layer's band
            // and sockets.
            MachineKnife& knife = BuildKnife(knives, look, looks, number, layer.radius + 0.25f);
            layerKnives.LayerKnifeDatas.push_back(
                LayerKnifeData{.Knife = &knife, .knifeIcon = KnifeIcon(look), .SpeedLevel = look.speedLevel});
        }
        parts.unlock->layerKnifes2.push_back(std::move(layerKnives));
    }

    // The hub is one object so that a tap can squash it as a whole.
    GameObject& hub = root.AddChild("Hub");
    // The three discs get smaller towards the camera, with fronts at -0.35, -0.37 and -0.41, so
    // each remains visible around the next and all cover the blade roots.
    Disc(hub, "Hub Rim", looks, looks.hubRim, 0.46f, kHubZ, 0.12f);
    Disc(hub, "Hub Face", looks, looks.hub, 0.36f, kHubZ - 0.02f, 0.04f);
    Disc(hub, "Cap", looks, looks.cap, 0.22f, kHubZ - 0.06f, 0.06f);
    // Comes last because it needs the finished hub as well as the controllers in parts.
    BuildTurboFeedback(root, hub, parts, data);
    return parts;
}

} // namespace game
