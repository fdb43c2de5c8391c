#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// How a circle collider is made: centre, radius, surface.
struct CircleColliderDef {
    glm::vec3 center{0.f};
    float radius = 0.5f;
    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0.f;
};

// A circle in the x-y plane: a sphere, or a coin's cylinder seen face-on. The radius follows the larger
// of the transform's x and y scale.
class CircleCollider : public Collider {
public:
    explicit CircleCollider(CircleColliderDef def = {});

    glm::vec3 Center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    glm::vec3 _center;
    float _radius;
};

using SphereCollider = CircleCollider;
using SphereColliderDef = CircleColliderDef;

} // namespace engine
