/*
 * Stores an open chain of points and a thickness, and emits one scaled edge for each neighbouring
 * pair when the shape is built.
 */
#include "platform/physics/EdgeCollider.h"

#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

EdgeCollider::EdgeCollider(EdgeColliderDef def)
    : Collider(def.isTrigger, def.friction, def.bounciness), _points(std::move(def.points)),
      _edgeRadius(def.edgeRadius) {}

void EdgeCollider::SetPoints(std::vector<glm::vec2> points) {
    _points = std::move(points);
    MarkShapeDirty();
}

void EdgeCollider::SetEdgeRadius(float radius) {
    _edgeRadius = radius;
    MarkShapeDirty();
}

void EdgeCollider::BuildShapes(ShapeBuilder& builder) const {
    const glm::vec2 scale = builder.Scale();
    const float radius = _edgeRadius * std::max(std::abs(scale.x), std::abs(scale.y));
    // Three points give two edges, with none from last to first; an empty or single-point chain
    // adds nothing.
    for (std::size_t i = 1; i < _points.size(); ++i) {
        builder.AddEdge(_points[i - 1] * scale, _points[i] * scale, radius);
    }
}

} // namespace engine
