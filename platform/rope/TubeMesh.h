#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Triangles of a tube of constant radius around a polyline (a rope strand), ready to upload: the
// rope's lines are thicker than GL guarantees for line primitives.
struct TubeMesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> indices; // triangles, counter-clockwise seen from outside

    // Appends a ring of `sides` vertices at every point and joins neighbouring rings; open ends.
    void AddTube(std::span<const glm::vec3> points, float radius, int sides = 8);
    static TubeMesh Build(const std::vector<std::vector<glm::vec3>>& strands, float radius, int sides = 8);
};

} // namespace engine
