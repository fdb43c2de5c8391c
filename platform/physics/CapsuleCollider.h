#pragma once

#include "platform/physics/Collider.h"

namespace engine {

enum class CapsuleDirection { X = 0, Y = 1 };

// How a capsule collider is made: centre, radius, length and axis, surface.
struct CapsuleColliderDef {
    glm::vec3 center{0.f};
    float radius = 0.5f;
    float height = 2.f; // end to end, caps included
    CapsuleDirection direction = CapsuleDirection::Y;
    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0.f;
};

// The height follows the scale along the capsule's axis, the radius the scale across it.
class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(CapsuleColliderDef def = {});

    glm::vec3 Center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return _direction; }
    void SetDirection(CapsuleDirection direction);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    glm::vec3 _center;
    float _radius;
    float _height;
    CapsuleDirection _direction;
};

} // namespace engine
