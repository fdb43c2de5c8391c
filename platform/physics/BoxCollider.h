#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// How a box collider is made: centre, size, surface.
struct BoxColliderDef {
    glm::vec3 center{0.f};
    glm::vec3 size{1.f}; // x and y are used
    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0.f;
};

// A box in the body's x-y plane.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(BoxColliderDef def = {});

    glm::vec3 Center() const { return _center; }
    // Set values through these methods, since they also mark the shape dirty.
    void SetCenter(const glm::vec3& center);
    glm::vec3 Size() const { return _size; }
    void SetSize(const glm::vec3& size);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    glm::vec3 _center;
    glm::vec3 _size;
};

} // namespace engine
