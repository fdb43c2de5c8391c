#include "content/gameplay/stage/RopeBuilder.h"

#include "content/gameplay/stage/RopeStrandsView.h"
#include "content/gameplay/stage/StageShapes.h"
#include "content/kit/TextFit.h"
#include "content/kit/UiKit.h"
#include "gameplay/stage/RopeController.h"
#include "gameplay/stage/RopeSpawner.h"
#include "platform/render/TubeRenderer.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeAttachment.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <map>
#include <tuple>

namespace game {
namespace {

using engine::Color;
using engine::GameObject;

// From the rope's spawn point (the middle of its span) to the count, world units; the pill's size in
// reference pixels.
constexpr glm::vec3 kCountOffset{2.55f, 1.45f, 0.f};
constexpr glm::vec2 kCountPill{280.f, 96.f};

// The rope template: a chain of particles pinned at both ends and in the middle. One per set of rope
// values, kept for the run, since spawners hold on to it and a rope remembers its template.
const engine::Prefab& RopePrefab(const StageData& data) {
    using Key = std::tuple<float, float, int, float, float>;
    static std::map<Key, engine::Prefab> prefabs;
    const Key key{data.ropeWidth, data.ropeSag, data.ropeParticles, data.ropeThickness, data.ropeMiddleCompliance};
    if (const auto found = prefabs.find(key); found != prefabs.end()) {
        return found->second;
    }
    engine::Prefab prefab{"Stage/Rope", [key](GameObject& root) {
                              const auto [width, sag, particles, thickness, compliance] = key;
                              engine::RopeDef def;
                              const float half = width * 0.5f;
                              def.path.clear();
                              for (int i = 0; i <= 8; ++i) {
                                  const float u = -1.f + 2.f * static_cast<float>(i) / 8.f;
                                  def.path.push_back({u * half, -sag * (1.f - u * u), 0.f});
                              }
                              def.particleCount = particles;
                              def.thickness = thickness;
                              auto& rope = root.AddComponent<engine::Rope>(def);
                              root.AddComponent<engine::RopeAttachment>(engine::RopeAttachmentDef{.particle = 0});
                              root.AddComponent<engine::RopeAttachment>(engine::RopeAttachmentDef{.particle = -1});
                              // A soft middle lets the rope sag visibly under its load.
                              auto& middle = root.AddComponent<engine::RopeAttachment>(
                                  engine::RopeAttachmentDef{.particle = particles / 2, .compliance = compliance});
                              auto& tube = root.AddComponent<engine::TubeRenderer>();
                              tube.SetRadius(thickness * 1.6f);
                              root.AddComponent<RopeStrandsView>();
                              auto& controller = root.AddComponent<Controllers::RopeController>();
                              controller.rope = rope;
                              controller.middleParticle = middle;
                              controller.ropeRenderers.push_back(tube);
                          }};
    return prefabs.emplace(key, std::move(prefab)).first->second;
}

} // namespace

Controllers::RopeSpawner& BuildRope(GameObject& stage, GameObject& labels, const StageData& data) {
    GameObject& spawnPoint = stage.AddChild("Rope Spawn Point");
    spawnPoint.transform().SetLocalPosition(data.ropeSpawnPosition);
    auto& spawner = stage.AddChild("Rope Spawner").AddComponent<Controllers::RopeSpawner>();
    spawner.ropePrefab = &RopePrefab(data);
    spawner.ropeStageSpawnPos = spawnPoint.transform();
    spawner.delayNewRopeSpawn = data.delayNewRopeSpawn;
    spawner.startObjectCount = data.startObjectCount;
    spawner.increaseData = data.coinCountIncrease;
    for (const Color& color : data.ropeColors) {
        spawner.ropeMaterials.push_back(stage::Matte(color));
    }
    // Above the rope's right end on a dark pill: clear of the middle, where the rope tears, and of the
    // start button below the rope.
    GameObject* countContent = nullptr;
    engine::Text& count = stage::StageLabel(labels, "Rope Count", spawnPoint.transform(), kCountOffset, "", 60.f,
                                            Color::White(), &countContent);
    ui::FitToWidth(count, kCountPill.x - 30.f);
    spawner.countText = count;
    GameObject& pill = ui::Element(*countContent, "Pill", {0.5f, 0.5f}, {0.f, 0.f}, kCountPill);
    ui::Panel(pill, Color::Rgb(ui::Palette::kShade, 0.55f)).SetRaycastTarget(false);
    pill.transform().SetSiblingIndex(0);
    return spawner;
}

} // namespace game
