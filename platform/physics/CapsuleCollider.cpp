/*
 * Stores a capsule lying along x or y and builds it as a scaled 2D shape, marking the shape dirty
 * whenever a dimension changes.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

CapsuleCollider::CapsuleCollider(CapsuleColliderDef def)
    : Collider(def.isTrigger, def.friction, def.bounciness), _center(def.center), _radius(def.radius),
      _height(def.height), _direction(def.direction) {}

void CapsuleCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    MarkShapeDirty();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    _direction = direction;
    MarkShapeDirty();
}

void CapsuleCollider::BuildShapes(ShapeBuilder& builder) const {
    const glm::vec2 scale = builder.Scale();
    const bool alongY = _direction == CapsuleDirection::Y;
    // The radius follows the scale across the capsule and the height the scale along it; abs keeps
    // both positive under a mirrored scale.
    const float radius = std::abs(_radius * (alongY ? scale.x : scale.y));
    const float height = std::abs(_height * (alongY ? scale.y : scale.x));
    const glm::vec2 center = glm::vec2(_center) * scale;
    // Height includes the round caps, so height 2 with radius 0.5 puts the cap centres 0.5 from
    // the middle. At height 1 they meet and a circle remains.
    const float half = std::max(0.f, height * 0.5f - radius);
    if (half <= 0.f) {
        builder.AddCircle(center, radius);
        return;
    }
    const glm::vec2 axis = alongY ? glm::vec2(0.f, 1.f) : glm::vec2(1.f, 0.f);
    builder.AddCapsule(center - axis * half, center + axis * half, radius);
}

} // namespace engine
