/*
 * Spawns chips under the parent and leaves them to two tweens of equal length: one carries the
 * chip outwards, the other shrinks it to nothing and then destroys it. The random generator and
 * the material cache are static, so they are shared by all bursts and last as long as the program.
 */
#include "content/kit/ParticleBurst.h"

#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/tween/Tweens.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>
#include <memory>
#include <random>

namespace game {
namespace {

std::minstd_rand& Spread() {
    // Seeded once, on the first call; later bursts carry on the sequence and so differ from one
    // another.
    static std::minstd_rand generator(20240611u);
    return generator;
}

float Uniform(float min, float max) {
    return std::uniform_real_distribution<float>(min, max)(Spread());
}

const engine::MaterialPtr& ChipMaterial(const engine::Color& color) {
    static std::map<std::uint32_t, engine::MaterialPtr> materials;
    const auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255.f)) & 0xFFu; };
    // Packs the colour into one byte per channel: (1, 0.5, 0, 1) becomes 0xFF8000FF. Colours that
    // round to the same bytes share a material.
    const std::uint32_t key = channel(color.r) << 24 | channel(color.g) << 16 | channel(color.b) << 8 | channel(color.a);
    engine::MaterialPtr& material = materials[key];
    if (!material) {
        material = std::make_shared<engine::Material>(color);
        material->SetEmission(0.45f);
    }
    return material;
}

} // namespace

void ParticleBurst::Emit(engine::GameObject& parent, const glm::vec3& worldPosition, const BurstDef& def) {
    const engine::MaterialPtr& material = ChipMaterial(def.color);
    for (int i = 0; i < def.count; ++i) {
        engine::GameObject& chip = parent.AddChild("Chip");
        chip.transform().SetPosition(worldPosition);
        chip.transform().SetLocalEulerAngles({Uniform(0.f, 90.f), Uniform(0.f, 90.f), Uniform(0.f, 360.f)});
        const float size = def.size * Uniform(0.6f, 1.2f);
        chip.transform().SetLocalScale(glm::vec3(size));
        chip.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box(), material);
        const float a = Uniform(0.f, glm::two_pi<float>());
        glm::vec3 direction{std::cos(a), std::sin(a), 0.f};
        // The direction is not normalised again, so the bias also changes the reach: with upward 1
        // a chip heading straight up flies twice as far and one heading straight down stays put.
        direction.y += def.upward;
        const glm::vec3 to = worldPosition + direction * def.distance * Uniform(0.5f, 1.f);
        const float seconds = def.seconds * Uniform(0.75f, 1.15f);
        engine::Tweens::Move(chip.transform(), to, seconds).SetEase(engine::Ease::OutQuad);
        // The chip may be destroyed before its tween ends, so the callback holds a Ref and tests
        // it first.
        const engine::Ref<engine::GameObject> handle = chip;
        engine::Tweens::Scale(chip.transform(), glm::vec3(0.f), seconds)
            .SetEase(engine::Ease::InQuad)
            .OnComplete([handle] {
                if (handle) {
                    engine::Destroy(*handle);
                }
            });
    }
}

} // namespace game
