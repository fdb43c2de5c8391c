#include "platform/rope/TubeMesh.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// Distance from p to the polyline.
float DistanceToLine(const std::vector<glm::vec3>& line, const glm::vec3& p) {
    float best = 1e9f;
    for (std::size_t k = 1; k < line.size(); ++k) {
        const glm::vec3 ab = line[k] - line[k - 1];
        const float t = std::clamp(glm::dot(p - line[k - 1], ab) / glm::dot(ab, ab), 0.f, 1.f);
        best = std::min(best, glm::length(p - (line[k - 1] + ab * t)));
    }
    return best;
}

TEST(TubeMeshTest, RingsOfTheRadiusJoinedByOutwardFacingTriangles) {
    // A bend, a straight run and a leg along z, where a fixed reference axis would degenerate.
    const std::vector<std::vector<glm::vec3>> strands = {
        {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {1.f, 1.f, 0.f}, {1.f, 1.f, 2.f}},
        {{5.f, 0.f, 0.f}, {6.f, -1.f, 0.f}},
    };
    const float radius = 0.05f;
    const TubeMesh mesh = TubeMesh::Build(strands, radius, 6);

    ASSERT_EQ(mesh.positions.size(), (4u + 2u) * 6u);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.indices.size(), (3u + 1u) * 6u * 2u * 3u);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const auto& line = i < 24 ? strands[0] : strands[1];
        EXPECT_NEAR(glm::length(mesh.normals[i]), 1.f, 1e-5f);
        // Ring vertices stand off the centre line by about the radius (less where a ring sits on a bend).
        const float d = DistanceToLine(line, mesh.positions[i]);
        EXPECT_LE(d, radius + 1e-5f) << i;
        EXPECT_GE(d, 0.6f * radius) << i;
    }
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3 a = mesh.positions[mesh.indices[t]];
        const glm::vec3 b = mesh.positions[mesh.indices[t + 1]];
        const glm::vec3 c = mesh.positions[mesh.indices[t + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(n), 0.f) << "degenerate triangle " << t / 3;
        const glm::vec3 outward = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] +
                                  mesh.normals[mesh.indices[t + 2]];
        EXPECT_GT(glm::dot(n, outward), 0.f) << "triangle " << t / 3 << " faces inward";
    }
}

TEST(TubeMeshTest, StrandsTooShortForATubeAddNothing) {
    const TubeMesh mesh = TubeMesh::Build({{}, {{1.f, 2.f, 3.f}}}, 0.1f);
    EXPECT_TRUE(mesh.positions.empty());
    EXPECT_TRUE(mesh.indices.empty());
}

} // namespace
} // namespace engine
