#pragma once

#include "platform/core/GameObject.h"
#include "platform/graphics/Color.h"

#include <glm/vec3.hpp>

namespace game {

// A short spray of small chips flying out of a point and shrinking away. The chips share one mesh and
// one material per colour, so a burst of any size adds no draw call beyond the first. Their spread
// comes from a generator of their own: effects never move the game's seeded random draws.
struct BurstDef {
    engine::Color color = engine::Color::White();
    int count = 12;
    float distance = 0.9f; // how far the chips fly, world units
    float size = 0.12f;    // chip edge, world units
    float seconds = 0.45f;
    float upward = 0.f;    // bias of the spray towards +y (0: all around)
};

class ParticleBurst {
public:
    static void Emit(engine::GameObject& parent, const glm::vec3& worldPosition, const BurstDef& def);
};

} // namespace game
