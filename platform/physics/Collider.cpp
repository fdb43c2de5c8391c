/*
 * Ties a collider's life to the scene's PhysicsWorld: enabling registers it, disabling or
 * destruction removes it, and the setters only record values.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider(bool isTrigger, float friction, float bounciness)
    : _isTrigger(isTrigger), _friction(friction), _bounciness(bounciness) {}

Collider::~Collider() {
    // A world that is destroyed first nulls this pointer, so the collider then skips the call.
    if (_world) {
        _world->RemoveCollider(*this);
    }
}

void Collider::OnEnable() { scene().System<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
    if (_world) {
        _world->RemoveCollider(*this);
    }
}

void Collider::SetIsTrigger(bool isTrigger) { _isTrigger = isTrigger; }

void Collider::SetFriction(float friction) {
    // Setting an equal value leaves the shape clean and asks for no rebuild.
    if (friction != _friction) {
        _friction = friction;
        _shapeDirty = true;
    }
}

void Collider::SetBounciness(float bounciness) {
    if (bounciness != _bounciness) {
        _bounciness = bounciness;
        _shapeDirty = true;
    }
}

} // namespace engine
