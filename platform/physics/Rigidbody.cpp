/*
 * Keeps a body's settings in _def and passes them to the backend while a body exists. PhysicsWorld
 * creates that body in AddBody and destroys it in RemoveBody, setting _world and _body together,
 * so a non-null _body means _world can be used. Setters for stored settings work without a body,
 * and AddBody applies the values later. Velocities, forces and torques are stored nowhere else and
 * are dropped when there is no body.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace engine {

// The floor keeps the mass above zero, because AddForce divides by it; SetMass applies the same
// one.
Rigidbody::Rigidbody(RigidbodyDef def) : _def(def) { _def.mass = std::max(def.mass, 1e-6f); }

Rigidbody::~Rigidbody() {
    // _world is null once OnDisable has removed the body, so it is not removed twice. The true
    // asks for teardown: the colliders are not attached anywhere else.
    if (_world) {
        _world->RemoveBody(*this, true);
    }
}

void Rigidbody::OnEnable() { scene().System<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (_world) {
        _world->RemoveBody(*this);
    }
}

// Also called by PhysicsWorld after shapes or the body type change, to put the configured mass
// back on the body.
void Rigidbody::ApplyMass() {
    if (_body) {
        _world->Backend().SetMass(_body, _def.mass);
    }
}

void Rigidbody::SetMass(float mass) {
    _def.mass = std::max(mass, 1e-6f);
    ApplyMass();
}

// Only records the wish; SyncBody compares it with the backend's type and makes the switch.
void Rigidbody::SetIsKinematic(bool kinematic) { _def.isKinematic = kinematic; }

void Rigidbody::SetUseGravity(bool useGravity) {
    // Setting the same value again must not wake a sleeping body.
    if (_def.useGravity == useGravity) {
        return;
    }
    _def.useGravity = useGravity;
    if (_body) {
        physics::Backend& backend = _world->Backend();
        backend.SetGravityScale(_body, useGravity ? 1.f : 0.f);
        backend.SetAwake(_body, true);
    }
}

glm::vec3 Rigidbody::Velocity() const {
    if (!_body) {
        return glm::vec3(0.f);
    }
    return glm::vec3(_world->Backend().LinearVelocity(_body), 0.f);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!_body) {
        return;
    }
    _world->Backend().SetLinearVelocity(_body, glm::vec2(velocity));
    _world->Backend().SetAwake(_body, true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return _body ? glm::vec3(0.f, 0.f, _world->Backend().AngularVelocity(_body)) : glm::vec3(0.f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    // With rotation frozen the call is ignored and does not wake the body either.
    if (!_body || HasFlag(_def.constraints, RigidbodyConstraints::FreezeRotationZ)) {
        return;
    }
    _world->Backend().SetAngularVelocity(_body, angularVelocity.z);
    _world->Backend().SetAwake(_body, true);
}

void Rigidbody::SetDrag(float drag) {
    _def.drag = drag;
    if (_body) {
        _world->Backend().SetLinearDamping(_body, drag);
    }
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    _def.angularDrag = angularDrag;
    if (_body) {
        _world->Backend().SetAngularDamping(_body, angularDrag);
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _def.constraints = constraints;
    if (_body) {
        physics::Backend& backend = _world->Backend();
        backend.SetFixedRotation(_body, HasFlag(constraints, RigidbodyConstraints::FreezeRotationZ));
        ApplyMass();
        // Holds the body where it is now, even if WriteBack runs before the next SyncBody reads
        // the position again. Other types are skipped because WriteBack holds only dynamic bodies
        // in place.
        if (backend.Type(_body) == physics::BodyType::Dynamic) {
            _frozenPosition = backend.Position(_body);
        }
    }
}

void Rigidbody::SetBullet(bool bullet) {
    _def.bullet = bullet;
    if (_body) {
        _world->Backend().SetBullet(_body, bullet);
    }
}

// Needs an existing body; AddForce checks for one before calling.
void Rigidbody::ApplyVelocityChange(glm::vec2 dv) {
    physics::Backend& backend = _world->Backend();
    const glm::vec2 v = backend.LinearVelocity(_body);
    backend.SetLinearVelocity(_body, {v.x + dv.x, v.y + dv.y});
    backend.SetAwake(_body, true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!_body) {
        return;
    }
    // Forces act over one fixed step: applied as the velocity change they cause there, which stays
    // right however the step is split into substeps.
    const glm::vec2 f(force);
    const float dt = Time::fixedDeltaTime();
    switch (mode) {
    case ForceMode::Force:
        // A force of 10 on mass 2 with a step of 0.02 adds 10 / 2 * 0.02 = 0.1 to the velocity; as
        // an Impulse the same 10 adds 5.
        ApplyVelocityChange(f / _def.mass * dt);
        break;
    case ForceMode::Acceleration:
        ApplyVelocityChange(f * dt);
        break;
    case ForceMode::Impulse:
        ApplyVelocityChange(f / _def.mass);
        break;
    case ForceMode::VelocityChange:
        ApplyVelocityChange(f);
        break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!_body || HasFlag(_def.constraints, RigidbodyConstraints::FreezeRotationZ)) {
        return;
    }
    physics::Backend& backend = _world->Backend();
    const float inertia = backend.RotationalInertia(_body);
    const float dt = Time::fixedDeltaTime();
    float dw = 0.f;
    switch (mode) {
    case ForceMode::Force:
        // Without rotational inertia a torque gives no spin, which avoids a division by zero. With
        // torque 4, inertia 2 and a step of 0.02 the change is 0.04. Acceleration and
        // VelocityChange do not use the inertia.
        dw = inertia > 0.f ? torque.z / inertia * dt : 0.f;
        break;
    case ForceMode::Acceleration:
        dw = torque.z * dt;
        break;
    case ForceMode::Impulse:
        dw = inertia > 0.f ? torque.z / inertia : 0.f;
        break;
    case ForceMode::VelocityChange:
        dw = torque.z;
        break;
    }
    backend.SetAngularVelocity(_body, backend.AngularVelocity(_body) + dw);
    backend.SetAwake(_body, true);
}

// Without a body this is false, so false does not prove that the body is being simulated.
bool Rigidbody::IsSleeping() const { return _body && !_world->Backend().IsAwake(_body); }

void Rigidbody::Sleep() {
    if (_body) {
        _world->Backend().SetAwake(_body, false);
    }
}

void Rigidbody::WakeUp() {
    if (_body) {
        _world->Backend().SetAwake(_body, true);
    }
}

glm::vec3 Rigidbody::Position() const {
    const glm::vec3 p = transform().Position();
    if (!_body) {
        return p;
    }
    // If code has moved the transform since the last sync, this still gives the body's old x and y
    // until SyncBody takes up the move.
    const glm::vec2 b = _world->Backend().Position(_body);
    return {b.x, b.y, p.z};
}

} // namespace engine
