/*
 * Sweeps a ring of vertices along a polyline and stitches neighbouring rings into triangles.
 * AddTube appends to the shared arrays, so Build can pack several strands into one mesh; a strand
 * with fewer than two points adds nothing.
 */
#include "platform/rope/TubeMesh.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Expects a unit axis. The helper switches near z because a cross product of almost parallel
// vectors has almost no length to normalize: axis (0,0,1) takes helper (1,0,0) and gives (0,1,0).
glm::vec3 Perpendicular(const glm::vec3& axis) {
    const glm::vec3 helper = std::abs(axis.z) < 0.9f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(1.f, 0.f, 0.f);
    return glm::normalize(glm::cross(axis, helper));
}

} // namespace

void TubeMesh::AddTube(std::span<const glm::vec3> points, float radius, int sides) {
    if (points.size() < 2) {
        return;
    }
    sides = std::max(sides, 3);
    // Taken before any vertex is pushed, so this tube's indices start after the tubes already in
    // the mesh.
    const auto base = static_cast<std::uint32_t>(positions.size());
    const auto ring = static_cast<std::uint32_t>(sides);
    glm::vec3 previousAxis(1.f, 0.f, 0.f);
    glm::vec3 side(0.f);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The ring faces the mean direction of the two legs it joins.
        const glm::vec3 in = i > 0 ? points[i] - points[i - 1] : glm::vec3(0.f);
        const glm::vec3 out = i + 1 < points.size() ? points[i + 1] - points[i] : glm::vec3(0.f);
        glm::vec3 axis = (glm::length(in) > 0.f ? glm::normalize(in) : glm::vec3(0.f)) +
                         (glm::length(out) > 0.f ? glm::normalize(out) : glm::vec3(0.f));
        // The sum vanishes at repeated points or where the line doubles straight back; the last
        // ring's axis then stands in.
        axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : previousAxis;
        // Carry the ring's orientation along so the tube does not twist.
        side = i == 0 ? Perpendicular(axis) : glm::normalize(side - axis * glm::dot(side, axis));
        // A side parallel to the new axis projects to zero and normalizes to a non-finite vector,
        // so the orientation starts afresh.
        if (!std::isfinite(side.x) || glm::length(side) < 0.5f) {
            side = Perpendicular(axis);
        }
        const glm::vec3 up = glm::cross(axis, side);
        for (int s = 0; s < sides; ++s) {
            const float a = 6.2831853f * static_cast<float>(s) / static_cast<float>(sides);
            const glm::vec3 n = std::cos(a) * side + std::sin(a) * up;
            positions.push_back(points[i] + n * radius);
            normals.push_back(n);
        }
        previousAxis = axis;
    }
    for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
        for (std::uint32_t s = 0; s < ring; ++s) {
            const std::uint32_t a = base + i * ring + s;
            // The modulo closes the ring: with base 0, ring 8, i 0 and s 7, a is 7, b is 0, c is
            // 15 and d is 8.
            const std::uint32_t b = base + i * ring + (s + 1) % ring;
            const std::uint32_t c = a + ring;
            const std::uint32_t d = b + ring;
            indices.insert(indices.end(), {a, b, c, b, d, c});
        }
    }
}

TubeMesh TubeMesh::Build(const std::vector<std::vector<glm::vec3>>& strands, float radius, int sides) {
    TubeMesh mesh;
    for (const auto& strand : strands) {
        mesh.AddTube(strand, radius, sides);
    }
    return mesh;
}

} // namespace engine
