#pragma once

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

// One planar primitive in body coordinates.
struct PlanarShape {
    enum class Kind { Circle, Polygon, Edge, Capsule };
    Kind kind = Kind::Circle;
    glm::vec2 center{0.f};         // circle
    float radius = 0.f;            // circle and capsule radius, or the rounding of an edge
    std::vector<glm::vec2> points; // polygon (convex, at most 8), edge or capsule axis (2)
};

// Collects the primitives of a collider. Colliders describe themselves in their own x-y plane with their
// transform's scale already applied; the builder places that outline on the body it is attached to.
class ShapeBuilder {
public:
    // scale: the collider transform's lossy x-y scale; offset and angle: the collider's frame in the body.
    ShapeBuilder(glm::vec2 scale, glm::vec2 offset, float angle);

    glm::vec2 Scale() const { return _scale; }

    void AddCircle(glm::vec2 center, float radius);
    // An axis-aligned box of the collider's frame.
    void AddBox(glm::vec2 center, glm::vec2 halfExtents);
    // Two-sided segment, rounded by radius.
    void AddEdge(glm::vec2 a, glm::vec2 b, float radius);
    // Every point within radius of the segment from a to b.
    void AddCapsule(glm::vec2 a, glm::vec2 b, float radius);

    const std::vector<PlanarShape>& Shapes() const { return _shapes; }

private:
    glm::vec2 Place(glm::vec2 p) const;

    glm::vec2 _scale;
    glm::vec2 _offset;
    float _cos;
    float _sin;
    std::vector<PlanarShape> _shapes;
};

} // namespace engine
