#include "platform/render/PrimitiveMesh.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

// The renderer culls faces that are not clockwise seen from outside; a primitive with a face the wrong
// way round would show holes. For convex shapes "outside" is away from the centre.
void ExpectClosedOutwardFaces(const Mesh& mesh, glm::vec3 center) {
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    ASSERT_FALSE(idx.empty()) << mesh.Name();
    ASSERT_EQ(idx.size() % 3, 0u);
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        const glm::vec3 a = v[idx[i]].position;
        const glm::vec3 b = v[idx[i + 1]].position;
        const glm::vec3 c = v[idx[i + 2]].position;
        const glm::vec3 facing = glm::cross(b - a, c - a);
        if (glm::length(facing) < 1e-8f) {
            continue;
        }
        const glm::vec3 outward = (a + b + c) / 3.f - center;
        EXPECT_GT(glm::dot(facing, outward), 0.f) << mesh.Name() << " triangle " << i / 3 << " faces inwards";
        for (std::uint32_t k : {idx[i], idx[i + 1], idx[i + 2]}) {
            EXPECT_GT(glm::dot(v[k].normal, facing), 0.f)
                << mesh.Name() << " normal against triangle " << i / 3;
        }
    }
}

TEST(PrimitiveMesh, ShapesFaceOutwardsWithMatchingNormalsAndExpectedBounds) {
    struct Case {
        MeshPtr mesh;
        glm::vec3 size;
    };
    const Case cases[] = {
        {PrimitiveMesh::Box(), {1, 1, 1}},
        {PrimitiveMesh::Cylinder(), {1, 2, 1}},
        {PrimitiveMesh::Coin(), {1, 0.16f, 1}},
        {PrimitiveMesh::Sphere(), {1, 1, 1}},
        {PrimitiveMesh::Capsule(), {1, 2, 1}},
        {PrimitiveMesh::RoundedPanel(1.4f, 0.8f, 0.2f, 0.1f), {1.4f, 0.8f, 0.1f}},
    };
    for (const Case& c : cases) {
        ExpectClosedOutwardFaces(*c.mesh, glm::vec3(0.f));
        const Bounds b = c.mesh->Bounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.Size()[axis], c.size[axis], 1e-3f) << c.mesh->Name() << " axis " << axis;
            EXPECT_NEAR(b.center[axis], 0.f, 1e-3f) << c.mesh->Name();
        }
    }
}

TEST(PrimitiveMesh, QuadFacesTheCamera) {
    const MeshPtr quad = PrimitiveMesh::Quad();
    for (const MeshVertex& v : quad->Vertices()) {
        EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
    }
    ExpectClosedOutwardFaces(*quad, glm::vec3(0, 0, 1));
}

TEST(PrimitiveMesh, TubeFollowsItsPointsAtItsRadius) {
    const std::vector<glm::vec3> points = {
        {-2, 0, 0}, {-1, -0.5f, 0}, {0, -0.7f, 0}, {1, -0.5f, 0}, {2, 0, 0}};
    Mesh tube;
    PrimitiveMesh::BuildTube(tube, points, 0.1f, 8);
    ASSERT_EQ(tube.Vertices().size(), points.size() * 8);
    for (std::size_t i = 0; i < tube.Vertices().size(); ++i) {
        const MeshVertex& v = tube.Vertices()[i];
        const glm::vec3 axis = points[i / 8];
        EXPECT_NEAR(glm::distance(v.position, axis), 0.1f, 1e-4f);
        EXPECT_GT(glm::dot(v.normal, v.position - axis), 0.f);
    }
    EXPECT_NEAR(tube.Bounds().Min().y, -0.8f, 1e-3f);
    // The end ring stands across the last segment's direction, so it reaches a little past x = 2.
    EXPECT_GT(tube.Bounds().Max().x, 2.f);
    EXPECT_LT(tube.Bounds().Max().x, 2.1f);
    PrimitiveMesh::BuildTube(tube, std::vector<glm::vec3>{{0, 0, 0}}, 0.1f);
    EXPECT_TRUE(tube.Indices().empty());
}

TEST(PrimitiveMesh, TornRopeGivesOneTubePerStrand) {
    // The left strand starts with two particles at one place (a rope pinned at its end).
    const std::vector<std::vector<glm::vec3>> strands = {
        {{-2, 0, 0}, {-2, 0, 0}, {-1, -0.5f, 0}, {-0.1f, -0.6f, 0}}, {{0.1f, -0.6f, 0}, {2, 0, 0}}};
    Mesh tube;
    PrimitiveMesh::BuildTubes(tube, strands, 0.05f, 6);
    ASSERT_EQ(tube.Vertices().size(), (4u + 2u) * 6u);
    EXPECT_EQ(tube.Indices().size(), (3u + 1u) * 6u * 2u * 3u);
    for (const MeshVertex& v : tube.Vertices()) {
        EXPECT_FALSE(std::isnan(v.position.x) || std::isnan(v.normal.x));
    }
    // No triangle joins the two strands across the tear.
    for (std::size_t i = 0; i < tube.Indices().size(); i += 3) {
        const bool left = tube.Indices()[i] < 24;
        EXPECT_EQ(tube.Indices()[i + 1] < 24, left);
        EXPECT_EQ(tube.Indices()[i + 2] < 24, left);
    }
}

TEST(Bounds, TransformedBoxEnclosesTheTurnedAndScaledShape) {
    const Bounds unit{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    glm::mat4 m = glm::translate(glm::mat4(1.f), {1, 2, 3});
    m = glm::rotate(m, glm::radians(45.f), {0, 0, 1});
    m = glm::scale(m, {2, 1, 1});
    const Bounds b = unit.Transformed(m);
    EXPECT_NEAR(b.center.x, 1.f, 1e-5f);
    EXPECT_NEAR(b.center.y, 2.f, 1e-5f);
    // A 2 x 1 box turned by 45 degrees spans (2 + 1) / sqrt(2) in x and y.
    EXPECT_NEAR(b.Size().x, 3.f / std::sqrt(2.f), 1e-4f);
    EXPECT_NEAR(b.Size().y, 3.f / std::sqrt(2.f), 1e-4f);
    EXPECT_NEAR(b.Size().z, 1.f, 1e-5f);
}

} // namespace
} // namespace engine
