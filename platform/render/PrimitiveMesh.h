#pragma once

#include "platform/render/Mesh.h"

#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace engine {

// Low-poly meshes made in code. The shapes without parameters are shared, so renderers that use them
// draw together in one instanced call. Sizes follow the usual unit primitives: the box is 1 on each side,
// the cylinder and capsule have radius 0.5 and height 2 along y, the sphere radius 0.5, the quad is 1 x 1
// facing -z (towards a camera looking along +z).
class PrimitiveMesh {
public:
    static MeshPtr Box();
    static MeshPtr Cylinder();
    // A coin of diameter 1 and thickness 0.16 along y with bevelled rims, so a coin facing the camera
    // shows a bright edge around a flat face; scale it uniformly.
    static MeshPtr Coin();
    static MeshPtr Sphere();
    static MeshPtr Capsule();
    static MeshPtr Quad();
    // A slab in the xy plane, width x height with rounded corners, depth along z, centred on the origin.
    static MeshPtr RoundedPanel(float width, float height, float radius, float depth);

    // A tube of the given radius through the points (ropes); rebuilt by the caller when the points move.
    static void BuildTube(Mesh& mesh, std::span<const glm::vec3> points, float radius, int sides = 8);
    // One tube per strand (a torn rope), in one mesh.
    static void BuildTubes(Mesh& mesh, const std::vector<std::vector<glm::vec3>>& strands, float radius,
                           int sides = 8);
    static MeshPtr CreateCylinder(int segments, float radius, float height);
};

} // namespace engine
