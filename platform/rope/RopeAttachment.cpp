/*
 * Holds one particle of a rope to a target through a single physics joint. Bind finds the
 * particle's body and something to hold it: the target's own body, or a kinematic anchor created
 * where the particle is. MakeJoint then links the two with a pin or a spring. Before a step the
 * anchor and any spring are steered to Goal(), and after each substep the joint's force may break
 * it. Physics objects are reached only through the bound rope's world, so that pointer is checked
 * before they are destroyed.
 */
#include "platform/rope/RopeAttachment.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rope/Rope.h"

#include <cmath>

namespace engine {
namespace {

// Below 1, so a spring settles quickly with a slight overshoot.
constexpr float kSpringDampingRatio = 0.7f;

} // namespace

// _hasTarget remembers that a target was given, so a target destroyed later is not mistaken for a
// fixed world point. Negative compliance becomes 0, which is rigid.
RopeAttachment::RopeAttachment(RopeAttachmentDef def)
    : _target(def.target), _hasTarget(def.target != nullptr), _particle(def.particle),
      _compliance(std::max(def.compliance, 0.f)), _breakThreshold(def.breakThreshold) {}

RopeAttachment::~RopeAttachment() {
    if (Rope* rope = _rope.Get()) {
        // The rope lists its attachments by raw pointer, so a living rope has to drop this one
        // first.
        rope->RemoveAttachment(*this);
    } else {
        Unbind();
    }
}

void RopeAttachment::OnEnable() {
    _broken = false;
    Rope* rope = GetComponent<Rope>();
    if (!rope) {
        Log::Error("RopeAttachment on '{}' has no Rope on its object", gameObject().Name());
        return;
    }
    _rope = rope;
    rope->AddAttachment(*this);
}

void RopeAttachment::OnDisable() {
    if (Rope* rope = _rope.Get()) {
        rope->RemoveAttachment(*this);
    }
    _rope.Reset();
}

void RopeAttachment::Bind(Rope& rope) {
    Unbind();
    _boundRope = &rope;
    _particleBody = rope.ParticleBody(_particle);
    if (!_particleBody) {
        Log::Error("RopeAttachment on '{}': the rope has no particle {}", gameObject().Name(), _particle);
        return;
    }
    if (_hasTarget && !_target) {
        return; // the target is gone: nothing to hold on to
    }
    physics::Backend& backend = rope.Backend();
    const glm::vec2 p = backend.Position(_particleBody);
    const glm::vec3 pinned(p.x, p.y, rope.Z());
    Transform* target = _target.Get();
    Rigidbody* body = target ? target->gameObject().GetComponentInParent<Rigidbody>() : nullptr;
    if (body && body->_body) {
        _targetBody = body->_body;
        // Storing the particle's present place in the target's space preserves the offset between
        // them.
        _localAnchor = glm::vec3(backend.LocalPoint(_targetBody, p), 0.f);
    } else {
        physics::BodyDesc def;
        def.type = physics::BodyType::Kinematic;
        def.position = p;
        _anchor = backend.CreateBody(def);
        _localAnchor = target ? target->InverseTransformPoint(pinned) : pinned;
    }
    // Rebinding while broken prepares the holder but leaves the particle free; only OnEnable
    // clears the flag.
    if (!_broken) {
        MakeJoint();
    }
}

void RopeAttachment::Unbind() {
    // The joint goes before the anchor it is attached to. Without a world the pointers are merely
    // forgotten.
    DropJoint();
    if (_anchor && _boundRope && _boundRope->_world) {
        _boundRope->Backend().DestroyBody(_anchor);
    }
    _anchor = nullptr;
    _targetBody = nullptr;
    _particleBody = nullptr;
    _boundRope = nullptr;
}

void RopeAttachment::MakeJoint() {
    physics::Body* holder = _targetBody ? _targetBody : _anchor;
    if (!holder || !_particleBody || !_boundRope || !_boundRope->_world) {
        return;
    }
    physics::Backend& backend = _boundRope->Backend();
    const glm::vec2 p = backend.Position(_particleBody);
    if (_compliance <= 0.f) {
        _joint = backend.CreatePin(holder, _particleBody, backend.LocalPoint(holder, p),
                                   backend.LocalPoint(_particleBody, p), static_cast<JointOwner*>(this));
    } else {
        const float stiffness = 1.f / _compliance;
        const float mass = backend.Mass(_particleBody);
        // Damping is 2 * ratio * sqrt(stiffness * mass): compliance 0.01 and mass 5 give stiffness
        // 100 and damping of about 31.3.
        _joint = backend.CreateSpring(holder, _particleBody, p, stiffness,
                                      2.f * kSpringDampingRatio * std::sqrt(stiffness * mass), 1e7f * mass,
                                      static_cast<JointOwner*>(this));
    }
}

void RopeAttachment::DropJoint() {
    if (_joint && _boundRope && _boundRope->_world) {
        _boundRope->Backend().DestroyJoint(_joint);
    }
    _joint = nullptr;
}

void RopeAttachment::SetCompliance(float compliance) {
    compliance = std::max(compliance, 0.f);
    if (compliance == _compliance) {
        return;
    }
    _compliance = compliance;
    // Without a joint the new value is just stored for the next MakeJoint, so a broken attachment
    // stays broken.
    if (_joint) {
        DropJoint();
        MakeJoint();
    }
}

glm::vec3 RopeAttachment::Goal() const {
    if (_targetBody) {
        return glm::vec3(_boundRope->Backend().WorldPoint(_targetBody, glm::vec2(_localAnchor)), 0.f);
    }
    const Transform* target = _target.Get();
    return target ? target->TransformPoint(_localAnchor) : _localAnchor;
}

void RopeAttachment::SnapAnchor() {
    if (_anchor) {
        physics::Backend& backend = _boundRope->Backend();
        backend.SetTransform(_anchor, glm::vec2(Goal()), 0.f);
        // Clears the velocity left by the last BeforeStep, which would carry the anchor past its
        // target.
        backend.SetLinearVelocity(_anchor, glm::vec2(0.f));
    }
}

void RopeAttachment::BeforeStep(float dt) {
    if (_hasTarget && !_target && _joint) {
        DropJoint(); // the target is gone: let go, as when a target body goes away
        _broken = true;
        return;
    }
    if (!_boundRope || !_boundRope->_world) {
        return;
    }
    physics::Backend& backend = _boundRope->Backend();
    if (_anchor) {
        const glm::vec2 to(Goal());
        // Covers the whole gap in one step: 0.1 m away with dt 0.02 gives 5 m/s.
        backend.SetLinearVelocity(_anchor, (1.f / dt) * (to - backend.Position(_anchor)));
    }
    if (_joint && backend.IsSpring(_joint)) {
        backend.SetSpringTarget(_joint, glm::vec2(Goal()));
    }
}

void RopeAttachment::AfterSubstep(float h) {
    // An infinite threshold can't be exceeded, so the force isn't queried.
    if (!_joint || !std::isfinite(_breakThreshold)) {
        return;
    }
    physics::Backend& backend = _boundRope->Backend();
    const float force = backend.ReactionForce(_joint, h);
    if (force > _breakThreshold) {
        DropJoint();
        _broken = true;
        if (_particleBody) {
            // A sleeping particle would otherwise hang where it was released.
            backend.SetAwake(_particleBody, true);
        }
    }
}

void RopeAttachment::JointDestroyed(physics::Joint* joint) {
    if (joint == _joint) {
        // Its target's body went away: the particle is let go.
        _joint = nullptr;
        // Cleared so that Goal() no longer asks for a point on the vanished body.
        _targetBody = nullptr;
        _broken = true;
    }
}

} // namespace engine
