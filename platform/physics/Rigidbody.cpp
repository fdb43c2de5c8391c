/*
 * Keeps the settings of a body in _def and forwards them to its Box2D body while one exists.
 * Enabling hands the component to the scene's PhysicsWorld; setters called without a body still
 * store their setting for later, whereas velocities, forces and sleep requests are dropped. Mass
 * needs extra care, because Box2D derives it from the shapes and ApplyMass has to override that
 * result.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/time/Time.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {

// The floor keeps later divisions by mass finite, even for a mass of zero or less.
Rigidbody::Rigidbody(RigidbodyDef def) : _def(def) { _def.mass = std::max(def.mass, 1e-6f); }

Rigidbody::~Rigidbody() {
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

// Starts again from the shapes' own mass data, then scales it to the configured mass. Inertia is
// proportional to mass, so shapes weighing 4 with a set mass of 2 halve the inertia, while the
// centre of mass stays where the shapes put it.
void Rigidbody::ApplyMass() {
    if (!_body || _body->GetType() != b2_dynamicBody) {
        return;
    }
    _body->ResetMassData();
    b2MassData data;
    _body->GetMassData(&data);
    if (data.mass > 0.f) {
        const float scale = _def.mass / data.mass;
        data.I *= scale;
    } else {
        // No shapes yet: a unit disc of the body's mass.
        data.center.SetZero();
        // Disc inertia is half of mass times radius squared, with a radius of 0.5: mass 2 gives
        // 0.25.
        data.I = 0.5f * _def.mass * 0.25f;
    }
    data.mass = _def.mass;
    _body->SetMassData(&data);
}

void Rigidbody::SetMass(float mass) {
    _def.mass = std::max(mass, 1e-6f);
    ApplyMass();
}

void Rigidbody::SetIsKinematic(bool kinematic) { _def.isKinematic = kinematic; }

void Rigidbody::SetUseGravity(bool useGravity) {
    // Returning early avoids waking a sleeping body when nothing changes.
    if (_def.useGravity == useGravity) {
        return;
    }
    _def.useGravity = useGravity;
    if (_body) {
        _body->SetGravityScale(useGravity ? 1.f : 0.f);
        _body->SetAwake(true);
    }
}

glm::vec3 Rigidbody::Velocity() const {
    if (!_body) {
        return glm::vec3(0.f);
    }
    const b2Vec2 v = _body->GetLinearVelocity();
    return {v.x, v.y, 0.f};
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!_body) {
        return;
    }
    _body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    // Box2D wakes a body by itself only for a nonzero velocity; this covers zero too.
    _body->SetAwake(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return _body ? glm::vec3(0.f, 0.f, _body->GetAngularVelocity()) : glm::vec3(0.f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (!_body || HasFlag(_def.constraints, RigidbodyConstraints::FreezeRotationZ)) {
        return;
    }
    _body->SetAngularVelocity(angularVelocity.z);
    _body->SetAwake(true);
}

void Rigidbody::SetDrag(float drag) {
    _def.drag = drag;
    if (_body) {
        _body->SetLinearDamping(drag);
    }
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    _def.angularDrag = angularDrag;
    if (_body) {
        _body->SetAngularDamping(angularDrag);
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _def.constraints = constraints;
    if (_body) {
        _body->SetFixedRotation(HasFlag(constraints, RigidbodyConstraints::FreezeRotationZ));
        // A change of fixed rotation makes Box2D recompute mass from the shapes, so the configured
        // mass must be put back afterwards.
        ApplyMass();
        if (b2Body* body = _body; body->GetType() == b2_dynamicBody) {
            _frozenPosition = {body->GetPosition().x, body->GetPosition().y};
        }
    }
}

void Rigidbody::SetBullet(bool bullet) {
    _def.bullet = bullet;
    if (_body) {
        _body->SetBullet(bullet);
    }
}

// Requires a body; callers check _body first.
void Rigidbody::ApplyVelocityChange(glm::vec2 dv) {
    const b2Vec2 v = _body->GetLinearVelocity();
    _body->SetLinearVelocity(b2Vec2(v.x + dv.x, v.y + dv.y));
    _body->SetAwake(true);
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
        // A force of 10 on mass 2 with a step of 0.02 adds 0.1 to the velocity.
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
    // GetInertia is measured about the body's origin. Subtracting mass times the squared distance
    // to the centre of mass gives the inertia about that centre: 0.7 with mass 2 and distance 0.5
    // leaves 0.2.
    const float inertia =
        _body->GetInertia() - _body->GetMass() * b2Dot(_body->GetLocalCenter(), _body->GetLocalCenter());
    const float dt = Time::fixedDeltaTime();
    float dw = 0.f;
    switch (mode) {
    case ForceMode::Force:
        // Bodies without rotational inertia get no change instead of a division by zero.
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
    _body->SetAngularVelocity(_body->GetAngularVelocity() + dw);
    _body->SetAwake(true);
}

bool Rigidbody::IsSleeping() const { return _body && !_body->IsAwake(); }

void Rigidbody::Sleep() {
    if (_body) {
        // Box2D also zeroes the velocities when a body is put to sleep.
        _body->SetAwake(false);
    }
}

void Rigidbody::WakeUp() {
    if (_body) {
        _body->SetAwake(true);
    }
}

glm::vec3 Rigidbody::Position() const {
    const glm::vec3 p = transform().Position();
    if (!_body) {
        return p;
    }
    const b2Vec2 b = _body->GetPosition();
    return {b.x, b.y, p.z};
}

} // namespace engine
