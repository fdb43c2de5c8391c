/*
 * Holds one rope particle to a target through a Box2D joint. Enabling registers the attachment
 * with its Rope, which calls Bind once its particles exist; Bind chooses the body to hang from,
 * either the target's own or a kinematic anchor, and MakeJoint connects it. During physics steps
 * the rope drives BeforeStep, which follows the target, and AfterSubstep, which tests the load.
 * _broken blocks a new joint until the next OnEnable, even if the rope is rebuilt.
 */
#include "platform/rope/RopeAttachment.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rope/Rope.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {
namespace {

constexpr float kSpringDampingRatio = 0.7f;

} // namespace

// _hasTarget remembers that a target was given, which tells a destroyed target apart from a pin to
// a fixed world point.
RopeAttachment::RopeAttachment(RopeAttachmentDef def)
    : _target(def.target), _hasTarget(def.target != nullptr), _particle(def.particle),
      _compliance(std::max(def.compliance, 0.f)), _breakThreshold(def.breakThreshold) {}

RopeAttachment::~RopeAttachment() {
    // The rope holds a raw pointer to this attachment, so a living rope must drop it from its
    // list.
    if (Rope* rope = _rope.Get()) {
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

// Starts from a clean state, so it can be called again, and takes the offset from the particle's
// position at that moment.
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
    const b2Vec2 p = _particleBody->GetPosition();
    const glm::vec3 pinned(p.x, p.y, rope.Z());
    Transform* target = _target.Get();
    Rigidbody* body = target ? target->gameObject().GetComponentInParent<Rigidbody>() : nullptr;
    // A Rigidbody without a Box2D body yet is treated like a plain transform and gets a kinematic
    // anchor.
    if (body && body->_body) {
        _targetBody = body->_body;
        const b2Vec2 local = _targetBody->GetLocalPoint(p);
        _localAnchor = {local.x, local.y, 0.f};
    } else {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position = p;
        _anchor = rope.Box2D().CreateBody(&def);
        _localAnchor = target ? target->InverseTransformPoint(pinned) : pinned;
    }
    if (!_broken) {
        MakeJoint();
    }
}

// The joint goes before the anchor, since Box2D destroys a body's joints with it and _joint would
// dangle. The target's body is left alone because it belongs to its Rigidbody.
void RopeAttachment::Unbind() {
    DropJoint();
    if (_anchor && _boundRope && _boundRope->_world) {
        _boundRope->Box2D().DestroyBody(_anchor);
    }
    _anchor = nullptr;
    _targetBody = nullptr;
    _particleBody = nullptr;
    _boundRope = nullptr;
}

void RopeAttachment::MakeJoint() {
    b2Body* holder = _targetBody ? _targetBody : _anchor;
    if (!holder || !_particleBody || !_boundRope || !_boundRope->_world) {
        return;
    }
    b2World& world = _boundRope->Box2D();
    const b2Vec2 p = _particleBody->GetPosition();
    if (_compliance <= 0.f) {
        b2RevoluteJointDef def;
        def.Initialize(holder, _particleBody, p);
        def.collideConnected = false;
        // The cast to JointOwner* matters: that base may lie at another address than this, so the
        // pointer must be read back as the same type.
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<JointOwner*>(this));
        _joint = world.CreateJoint(&def);
    } else {
        const float stiffness = 1.f / _compliance;
        const float mass = _particleBody->GetMass();
        // A mouse joint pulls bodyB towards a world point and does not follow bodyA, so BeforeStep
        // has to refresh the target each step.
        b2MouseJointDef def;
        def.bodyA = holder;
        def.bodyB = _particleBody;
        def.target = p;
        def.stiffness = stiffness;
        // Damping is 2 * ratio * sqrt(stiffness * mass). Compliance 0.01 and mass 5 give stiffness
        // 100 and damping of about 31.3.
        def.damping = 2.f * kSpringDampingRatio * std::sqrt(stiffness * mass);
        def.maxForce = 1e7f * mass;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<JointOwner*>(this));
        _joint = world.CreateJoint(&def);
    }
}

void RopeAttachment::DropJoint() {
    if (_joint && _boundRope && _boundRope->_world) {
        _boundRope->Box2D().DestroyJoint(_joint);
    }
    _joint = nullptr;
}

void RopeAttachment::SetCompliance(float compliance) {
    compliance = std::max(compliance, 0.f);
    if (compliance == _compliance) {
        return;
    }
    _compliance = compliance;
    // The joint type depends on the compliance, so a live joint is replaced; a broken or unbound
    // attachment just stores the value.
    if (_joint) {
        DropJoint();
        MakeJoint();
    }
}

glm::vec3 RopeAttachment::Goal() const {
    if (_targetBody) {
        const b2Vec2 p = _targetBody->GetWorldPoint(b2Vec2(_localAnchor.x, _localAnchor.y));
        return {p.x, p.y, 0.f};
    }
    const Transform* target = _target.Get();
    return target ? target->TransformPoint(_localAnchor) : _localAnchor;
}

void RopeAttachment::SnapAnchor() {
    if (_anchor) {
        const glm::vec3 goal = Goal();
        _anchor->SetTransform(b2Vec2(goal.x, goal.y), 0.f);
        // Clears the speed left from the last step, which would otherwise carry the anchor past
        // its goal.
        _anchor->SetLinearVelocity(b2Vec2_zero);
    }
}

void RopeAttachment::BeforeStep(float dt) {
    if (_hasTarget && !_target && _joint) {
        DropJoint(); // the target is gone: let go, as when a target body goes away
        _broken = true;
        return;
    }
    if (_anchor) {
        const glm::vec3 goal = Goal();
        const b2Vec2 to(goal.x, goal.y);
        // Sets the speed that brings the anchor to its goal in dt: 0.1 away with dt = 0.02 gives
        // 5. Moving by velocity lets the joint feel the motion, which a jump would not. dt must
        // not be zero.
        _anchor->SetLinearVelocity((1.f / dt) * (to - _anchor->GetPosition()));
    }
    if (_joint && _joint->GetType() == e_mouseJoint) {
        const glm::vec3 goal = Goal();
        static_cast<b2MouseJoint*>(_joint)->SetTarget(b2Vec2(goal.x, goal.y));
    }
}

void RopeAttachment::AfterSubstep(float h) {
    if (!_joint || !std::isfinite(_breakThreshold)) {
        return;
    }
    // Box2D turns the joint's last impulse into a force by this factor, so h must be the substep's
    // length: an impulse of 0.5 over 0.01 s is 50 N. A force equal to the threshold still holds.
    const float force = _joint->GetReactionForce(1.f / h).Length();
    if (force > _breakThreshold) {
        DropJoint();
        _broken = true;
        if (_particleBody) {
            _particleBody->SetAwake(true);
        }
    }
}

// Box2D is already destroying the joint here, so the pointer is dropped without a DestroyJoint
// call. Other joints are ignored.
void RopeAttachment::JointDestroyed(b2Joint* joint) {
    if (joint == _joint) {
        // Its target's body went away: the particle is let go.
        _joint = nullptr;
        _targetBody = nullptr;
        _broken = true;
    }
}

} // namespace engine
