/*
 * Builds the burst and sets it moving. Template makes a root with ChipCount small spheres and the
 * FlyerSplash component; Awake then gives each child a random direction, reach and size and starts
 * its two tweens.
 */
#include "content/ad_features/FlyerSplash.h"

#include "content/kit/UiKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/tween/Tweens.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <random>

namespace game {

namespace {

// The spread comes from the effect's own generator, never from the game's seeded draws.
float Unit() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<float>(0.f, 1.f)(generator);
}

} // namespace

void FlyerSplash::Awake() {
    const std::size_t count = transform().ChildCount();
    for (std::size_t i = 0; i < count; ++i) {
        engine::Transform& chip = *transform().GetChild(i);
        // Each chip gets its own slice of the circle and a random place within it, so the burst
        // looks uneven but has no large hole. With 14 chips a slice is about 25.7 degrees, and
        // chip 3 lands between 77 and 103 degrees.
        const float angle = glm::two_pi<float>() * (static_cast<float>(i) + Unit()) / static_cast<float>(count);
        const float reach = 0.9f + 0.7f * Unit();
        chip.SetLocalScale(glm::vec3(0.16f + 0.1f * Unit()));
        engine::Tweens::LocalMove(chip, {std::cos(angle) * reach, std::sin(angle) * reach, 0.f}, 0.45f)
            .SetEase(engine::Ease::OutQuad);
        // The shrinking starts at 0.35 s, before the 0.45 s flight ends, and is over at 0.85 s.
        engine::Tweens::Scale(chip, glm::vec3(0.f), 0.5f).SetDelay(0.35f).SetEase(engine::Ease::InQuad);
    }
}

const engine::Prefab& FlyerSplash::Template() {
    static const engine::Prefab prefab{"Effects/FlyerSplash", [](engine::GameObject& root) {
                                           // Static, so all bursts share these two materials.
                                           static const auto gold = std::make_shared<engine::Material>(
                                               engine::Color::Rgb(ui::Palette::kCoinFace));
                                           static const auto orange = std::make_shared<engine::Material>(
                                               engine::Color::Rgb(ui::Palette::kOrange));
                                           for (int i = 0; i < ChipCount; ++i) {
                                               engine::GameObject& chip = root.AddChild("Chip");
                                               chip.AddComponent<engine::MeshRenderer>(
                                                   engine::PrimitiveMesh::Sphere(), i % 2 == 0 ? gold : orange);
                                           }
                                           // Added after the chips, because Awake works on the
                                           // children it finds.
                                           root.AddComponent<FlyerSplash>();
                                       }};
    return prefab;
}

} // namespace game
