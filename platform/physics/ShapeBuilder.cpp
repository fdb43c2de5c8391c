/*
 * Turns outlines given in a collider's frame into primitives in body coordinates, appending them
 * to a list in call order. Points pass through Place, while radii are stored unrotated as absolute
 * values.
 */
#include "platform/physics/ShapeBuilder.h"

#include <glm/common.hpp>

#include <cmath>

namespace engine {

ShapeBuilder::ShapeBuilder(glm::vec2 scale, glm::vec2 offset, float angle)
    : _scale(scale), _offset(offset), _cos(std::cos(angle)), _sin(std::sin(angle)) {}

// Rotates first, then shifts; _scale is not applied here. With a quarter turn and offset (1, 0),
// point (2, 0) lands on (1, 2).
glm::vec2 ShapeBuilder::Place(glm::vec2 p) const {
    return {_cos * p.x - _sin * p.y + _offset.x, _sin * p.x + _cos * p.y + _offset.y};
}

void ShapeBuilder::AddCircle(glm::vec2 center, float radius) {
    PlanarShape shape;
    shape.kind = PlanarShape::Kind::Circle;
    shape.center = Place(center);
    shape.radius = std::abs(radius);
    _shapes.push_back(std::move(shape));
}

void ShapeBuilder::AddBox(glm::vec2 center, glm::vec2 halfExtents) {
    // Negative half extents, as a mirrored scale can produce, would otherwise reverse the
    // counter-clockwise corner order below.
    const glm::vec2 h = glm::abs(halfExtents);
    PlanarShape shape;
    shape.kind = PlanarShape::Kind::Polygon;
    shape.points = {Place(center + glm::vec2(-h.x, -h.y)), Place(center + glm::vec2(h.x, -h.y)),
                    Place(center + glm::vec2(h.x, h.y)), Place(center + glm::vec2(-h.x, h.y))};
    _shapes.push_back(std::move(shape));
}

void ShapeBuilder::AddEdge(glm::vec2 a, glm::vec2 b, float radius) {
    PlanarShape shape;
    shape.kind = PlanarShape::Kind::Edge;
    shape.radius = std::abs(radius);
    shape.points = {Place(a), Place(b)};
    _shapes.push_back(std::move(shape));
}

void ShapeBuilder::AddCapsule(glm::vec2 a, glm::vec2 b, float radius) {
    PlanarShape shape;
    shape.kind = PlanarShape::Kind::Capsule;
    shape.radius = std::abs(radius);
    shape.points = {Place(a), Place(b)};
    _shapes.push_back(std::move(shape));
}

} // namespace engine
