/*
 * Builds flat meshes that face the camera, towards negative z. FacingCoin turns a copy of the
 * engine's coin once and hands out that same mesh afterwards, while Ring builds a new one at each
 * call.
 */
#include "game/machine/MachineMeshes.h"

#include "platform/render/PrimitiveMesh.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <vector>

namespace game {

engine::MeshPtr MachineMeshes::FacingCoin() {
    static const engine::MeshPtr mesh = [] {
        const engine::MeshPtr coin = engine::PrimitiveMesh::Coin();
        std::vector<engine::MeshVertex> vertices = coin->Vertices();
        // A quarter turn about x: the face that looked up now looks at the camera.
        for (engine::MeshVertex& v : vertices) {
            // The up direction (0, 1, 0) becomes (0, 0, -1). This is a pure rotation, so the
            // triangles keep their winding and the coin's indices can be reused.
            v.position = {v.position.x, v.position.z, -v.position.y};
            v.normal = {v.normal.x, v.normal.z, -v.normal.y};
        }
        return std::make_shared<const engine::Mesh>("Facing Coin", std::move(vertices), coin->Indices());
    }();
    return mesh;
}

engine::MeshPtr MachineMeshes::Ring(float innerRadius, float outerRadius, int segments) {
    std::vector<engine::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    const glm::vec3 normal{0.f, 0.f, -1.f};
    // One pair more than there are segments: the last repeats the first position, so the closing
    // quad needs no wrap-around. segments must be at least 1, since it divides the angle.
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 direction{std::cos(a), std::sin(a), 0.f};
        vertices.push_back({direction * innerRadius, normal});
        vertices.push_back({direction * outerRadius, normal});
    }
    for (int i = 0; i < segments; ++i) {
        // Inner vertices are even, outer ones odd: segment 3 uses 6, 7, 8 and 9.
        const auto inner0 = static_cast<std::uint32_t>(2 * i);
        const std::uint32_t outer0 = inner0 + 1;
        const std::uint32_t inner1 = inner0 + 2;
        const std::uint32_t outer1 = inner0 + 3;
        // Clockwise as the camera sees it, like the engine's quads.
        indices.insert(indices.end(), {inner0, inner1, outer1, inner0, outer1, outer0});
    }
    return std::make_shared<const engine::Mesh>("Ring", std::move(vertices), std::move(indices));
}

} // namespace game
