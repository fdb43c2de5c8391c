/*
 * Stores a box and, on request, hands it to the shape builder as a scaled 2D box; changes mark the
 * shape dirty.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/ShapeBuilder.h"

namespace engine {

BoxCollider::BoxCollider(BoxColliderDef def)
    : Collider(def.isTrigger, def.friction, def.bounciness), _center(def.center), _size(def.size) {}

void BoxCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    MarkShapeDirty();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = size;
    MarkShapeDirty();
}

void BoxCollider::BuildShapes(ShapeBuilder& builder) const {
    const glm::vec2 scale = builder.Scale();
    // Halves the size: 2 by 1 at scale (3, 1) gives (3, 0.5).
    builder.AddBox(glm::vec2(_center) * scale, glm::vec2(_size) * 0.5f * scale);
}

} // namespace engine
