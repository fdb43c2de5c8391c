#include "content/gameplay/machine/MachineMeshes.h"


#include "platform/render/PrimitiveMesh.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <utility>
#include <vector>

namespace game {

namespace {

struct CoinBuilder {
    std::vector<engine::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(glm::vec3 p, glm::vec3 n, float shade) {
        vertices.push_back({p, glm::normalize(n), shade});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    // A band of revolution from (r0, z0) to (r1, z1); side is -1 for the face towards the camera.
    // normal is (radial, z) in the profile plane; smooth around, creased between bands.
    void Band(glm::vec2 from, glm::vec2 to, glm::vec2 normal, float shade, float side, int segments) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (int s = 0; s <= segments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec2 d{std::cos(a), std::sin(a)};
            const glm::vec3 n{d * normal.x, normal.y * side};
            Add({d * from.x, from.y * side}, n, shade);
            Add({d * to.x, to.y * side}, n, shade);
        }
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a0 = base + 2 * static_cast<std::uint32_t>(s);
            const std::uint32_t b0 = a0 + 1;
            const std::uint32_t a1 = a0 + 2;
            const std::uint32_t b1 = a0 + 3;
            // Clockwise as seen from the side the normal points to.
            if (side < 0.f) {
                indices.insert(indices.end(), {a0, a1, b1, a0, b1, b0});
            } else {
                indices.insert(indices.end(), {a0, b1, a1, a0, b0, b1});
            }
        }
    }
    // A low five-pointed pyramid star on a face, one flat facet per triangle so it catches the light.
    void Star(float outer, float inner, float baseZ, float apexZ, float shade, float side) {
        const glm::vec3 apex{0.f, 0.f, apexZ * side};
        for (int i = 0; i < 10; ++i) {
            const auto corner = [&](int k) {
                const float a = glm::half_pi<float>() + glm::two_pi<float>() * static_cast<float>(k) / 10.f;
                const float r = k % 2 == 0 ? outer : inner;
                return glm::vec3{std::cos(a) * r, std::sin(a) * r, baseZ * side};
            };
            glm::vec3 p = corner(i);
            glm::vec3 q = corner(i + 1);
            if (side < 0.f) {
                std::swap(p, q);
            }
            glm::vec3 n = glm::cross(q - apex, p - apex);
            if (n.z * side < 0.f) {
                n = -n;
            }
            const std::uint32_t a = Add(apex, n, shade);
            Add(p, n, shade);
            Add(q, n, shade);
            indices.insert(indices.end(), {a, a + 1, a + 2});
        }
    }
};

} // namespace

engine::MeshPtr MachineMeshes::FacingCoin() {
    static const engine::MeshPtr mesh = [] {
        constexpr int segments = 20;
        constexpr float face = 0.035f; // depth of the recessed face
        constexpr float rim = 0.075f;  // height of the rim
        constexpr float edge = 0.045f; // half height of the milled edge
        CoinBuilder b;
        for (const float side : {-1.f, 1.f}) {
            b.Band({0.f, face}, {0.36f, face}, {0.f, 1.f}, 0.84f, side, segments);
            b.Band({0.36f, face}, {0.4f, rim}, {-0.6f, 0.8f}, 1.0f, side, segments);
            b.Band({0.4f, rim}, {0.465f, rim}, {0.f, 1.f}, 1.22f, side, segments);
            b.Band({0.465f, rim}, {0.5f, edge}, {0.75f, 0.66f}, 1.12f, side, segments);
            b.Star(0.25f, 0.1f, face, face + 0.045f, 1.2f, side);
        }
        b.Band({0.5f, edge}, {0.5f, -edge}, {1.f, 0.f}, 0.82f, -1.f, segments);
        return std::make_shared<const engine::Mesh>("Minted Coin", std::move(b.vertices), std::move(b.indices));
    }();
    return mesh;
}

engine::MeshPtr MachineMeshes::Shackle() {
    static const engine::MeshPtr mesh = [] {
        // Two legs and a half circle on top, as a round bar: the legs stop inside the lock's body.
        constexpr float half = 0.5f;
        constexpr int arcSteps = 12;
        std::vector<glm::vec3> points;
        points.emplace_back(-half, 0.f, 0.f);
        for (int i = 0; i <= arcSteps; ++i) {
            const float a = glm::pi<float>() * (1.f - static_cast<float>(i) / arcSteps);
            points.emplace_back(half * std::cos(a), 0.6f + half * std::sin(a), 0.f);
        }
        points.emplace_back(half, 0.f, 0.f);
        auto tube = std::make_shared<engine::Mesh>("Shackle");
        engine::PrimitiveMesh::BuildTube(*tube, points, 0.13f, 10);
        return engine::MeshPtr(std::move(tube));
    }();
    return mesh;
}

engine::MeshPtr MachineMeshes::Ring(float innerRadius, float outerRadius, int segments) {
    std::vector<engine::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    const glm::vec3 normal{0.f, 0.f, -1.f};
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 direction{std::cos(a), std::sin(a), 0.f};
        vertices.push_back({direction * innerRadius, normal});
        vertices.push_back({direction * outerRadius, normal});
    }
    for (int i = 0; i < segments; ++i) {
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
