#pragma once

#include "platform/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {
namespace physics {
struct Body;
struct Shape;
} // namespace physics

class PhysicsWorld;
class Rigidbody;
class ShapeBuilder;

// Base of the shapes that collide or, as triggers, report overlaps. A collider belongs to the nearest
// enabled Rigidbody on its object or above it; with none it is static. Its outline follows the
// transform's scale; moving a static collider's transform moves it. Layer changes of its object apply at
// the next step.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    // Applies at the next step: a solid collider overlapping something becomes a trigger there (a
    // collision exit, then a trigger enter); switching back and forth between two steps changes nothing.
    void SetIsTrigger(bool isTrigger);

    float Friction() const { return _friction; }
    void SetFriction(float friction);
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);

    // Null for a static collider.
    Rigidbody* AttachedRigidbody() const { return _owner; }
    // Stable while the collider is in its world; -1 otherwise. PhysicsWorld::Colliders() maps it back.
    int RegistryIndex() const { return _registryIndex; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider(bool isTrigger, float friction, float bounciness);

    // The outline in the collider's own x-y plane, scaled by builder.Scale().
    virtual void BuildShapes(ShapeBuilder& builder) const = 0;
    // Size or centre changed: rebuild at the next step.
    void MarkShapeDirty() { _shapeDirty = true; }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class Rigidbody;

    bool _isTrigger;
    float _friction;
    float _bounciness;

    PhysicsWorld* _world = nullptr;
    std::size_t _slot = 0;
    int _registryIndex = -1;
    Rigidbody* _owner = nullptr;
    physics::Body* _body = nullptr; // the owner's body, or the collider's own static body
    bool _ownsBody = false;
    std::vector<physics::Shape*> _fixtures;
    std::uint64_t _stamp = 0; // transform chain stamp when the outline was placed
    glm::vec3 _builtScale{1.f};
    glm::vec2 _builtOffset{0.f};
    float _builtAngle = 0.f;
    int _layer = 0;
    bool _builtTrigger = false;
    bool _shapeDirty = false;
    bool _silenced = false; // being removed: its contacts end without callbacks
};

} // namespace engine
