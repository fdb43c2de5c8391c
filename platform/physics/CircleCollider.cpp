/*
 * Keeps a centre and radius, stores changes with a dirty mark, and emits one scaled circle when
 * its shape is built.
 */
#include "platform/physics/CircleCollider.h"

#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

CircleCollider::CircleCollider(CircleColliderDef def)
    : Collider(def.isTrigger, def.friction, def.bounciness), _center(def.center), _radius(def.radius) {}

void CircleCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    MarkShapeDirty();
}

void CircleCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeDirty();
}

void CircleCollider::BuildShapes(ShapeBuilder& builder) const {
    const glm::vec2 scale = builder.Scale();
    // Absolute values keep a mirrored transform from giving a negative radius: radius 0.5 under
    // scale (2, -3) becomes 1.5.
    builder.AddCircle(glm::vec2(_center) * scale, _radius * std::max(std::abs(scale.x), std::abs(scale.y)));
}

} // namespace engine
