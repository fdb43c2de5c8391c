/*
 * Carries changes both ways between transforms and Box2D bodies around a step. TakeUpChanges runs
 * before it and pushes gravity, body and collider changes into the simulation; WriteBack runs
 * after it and copies the poses of dynamic bodies out. Stamps keep untouched objects cheap, and
 * the synced pose on each rigidbody separates a move made by code from one made by the solver.
 * Both directions must refresh the two together, or one side would take the other's write for a
 * new change.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BodyFrame.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

// Taking up what code changed before a step, and writing the step's result back into the transforms.

namespace engine {
namespace {

constexpr float kPositionTolerance = 1e-5f;
constexpr float kAngleTolerance = 1e-5f;

bool Near(b2Vec2 a, glm::vec2 b) {
    // Grows with the coordinate, because float steps do: near 1000 they are about 6e-5, coarser
    // than a fixed 1e-5, and the tolerance there is 0.01. Below 1 it stays at 1e-5.
    const float tolerance = kPositionTolerance * std::max(1.f, std::max(std::abs(b.x), std::abs(b.y)));
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

bool Near(glm::vec2 a, glm::vec2 b) { return Near(b2Vec2(a.x, a.y), b); }

bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(kPositionTolerance)));
}

// SetTransform wakes nothing by itself, so whatever rests on a moved static body would stay asleep
// in mid-air.
void WakeTouching(b2Body* body) {
    body->SetAwake(true);
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        edge->other->SetAwake(true);
    }
}

} // namespace

void PhysicsWorld::TakeUpChanges(float dt) {
    if (_requestedGravity != _gravity) {
        _gravity = _requestedGravity;
        _world->SetGravity(b2Vec2(_gravity.x, _gravity.y));
        // A sleeping body is not integrated and would not feel the new gravity.
        for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) {
            if (body->GetType() != b2_staticBody) {
                body->SetAwake(true);
            }
        }
    }
    // The collision matrix is shared by all worlds through Physics, so each world remembers the
    // version it last applied and refilters its colliders once per change.
    const bool refilter = Physics::MatrixVersion() != _matrixVersion;
    _matrixVersion = Physics::MatrixVersion();
    // Bodies go before colliders: SyncBody marks shapes whose scale changed and refreshes the
    // synced pose that SyncCollider measures child offsets from.
    for (Rigidbody* rb : _bodies) {
        SyncBody(*rb, dt);
    }
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        SyncCollider(*_colliders[i], refilter);
    }
}

void PhysicsWorld::SyncBody(Rigidbody& rb, float dt) {
    b2Body* body = rb._body;
    const b2BodyType wanted = rb._def.isKinematic ? b2_kinematicBody : b2_dynamicBody;
    if (body->GetType() != wanted) {
        body->SetType(wanted);
        // SetType makes Box2D recompute the mass from the fixtures, which discards what ApplyMass
        // had set.
        rb.ApplyMass();
        body->SetAwake(true);
        _wallsChanged = true;
    }
    if (wanted == b2_kinematicBody) {
        // Only its transform moves it.
        body->SetLinearVelocity(b2Vec2_zero);
        body->SetAngularVelocity(0.f);
    }

    Transform& t = rb.transform();
    const std::uint64_t stamp = planar::ChainStamp(t);
    if (stamp != rb._stamp) {
        const PlanarPose target = BodyFrame(rb, rb._syncedRotation, rb._syncedAngle);
        const b2Vec2 targetPosition(target.position.x, target.position.y);
        // Placed right after it was made (an instantiated template moved to its spot), it jumps there.
        if (wanted == b2_kinematicBody && rb._stepped) {
            // Covers the distance in exactly one step: 0.1 units with a dt of 0.02 gives a
            // velocity of 5. dt must not be zero. WriteBack stops the body again through _driven.
            const float inv = 1.f / dt;
            body->SetLinearVelocity(inv * (targetPosition - body->GetPosition()));
            body->SetAngularVelocity((target.angle - body->GetAngle()) * inv);
            rb._driven = true;
        } else if (!Near(body->GetPosition(), target.position) ||
                   std::abs(target.angle - body->GetAngle()) > kAngleTolerance) {
            // Reached only when the pose really differs, so a changed stamp alone neither moves
            // nor wakes the body. The velocity is kept.
            body->SetTransform(targetPosition, target.angle);
            body->SetAwake(true);
        }
        rb._syncedPosition = target.position;
        rb._syncedAngle = target.angle;
        rb._syncedRotation = t.Rotation();
        rb._stamp = stamp;
        const glm::vec3 scale = t.LossyScale();
        // Colliders on child objects are left to SyncCollider, which in turn does no stamp check
        // for those on the body's own object.
        for (Collider* c : rb._colliders) {
            if (&c->transform() == &t && !Near(c->_builtScale, scale)) {
                c->_shapeDirty = true;
            }
        }
    }
    if (HasFlag(rb._def.constraints,
                RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY)) {
        // Taken after any teleport above, so a body moved by code is held at its new place.
        rb._frozenPosition = {body->GetPosition().x, body->GetPosition().y};
    }
}

void PhysicsWorld::SyncCollider(Collider& c, bool refilter) {
    // RemoveBody can leave a disabled or inactive collider in the list without a body.
    if (!c._body) {
        return;
    }
    bool rebuild = c._shapeDirty || c._builtTrigger != c._isTrigger;
    Transform& ct = c.transform();
    const bool onBodyObject = c._owner && &c._owner->transform() == &ct;
    if (!onBodyObject) {
        const std::uint64_t stamp = planar::ChainStamp(ct);
        if (stamp != c._stamp) {
            c._stamp = stamp;
            // Scale is baked into the shapes, so a change needs a rebuild; a static collider that
            // merely moved can keep its fixtures.
            if (!Near(ct.LossyScale(), c._builtScale)) {
                rebuild = true;
            } else if (c._ownsBody) {
                const glm::vec3 p = ct.Position();
                const float angle = planar::AngleOf(ct.Rotation());
                if (!Near(c._body->GetPosition(), glm::vec2(p)) ||
                    std::abs(angle - c._body->GetAngle()) > kAngleTolerance) {
                    WakeTouching(c._body);
                    c._body->SetTransform(b2Vec2(p.x, p.y), angle);
                }
            } else {
                const Rigidbody& owner = *c._owner;
                const PlanarPose frame = BodyFrame(owner, owner._syncedRotation, owner._syncedAngle);
                const glm::vec3 p = ct.Position();
                const glm::vec2 d = glm::vec2(p) - frame.position;
                const float cs = std::cos(-frame.angle);
                const float sn = std::sin(-frame.angle);
                const glm::vec2 offset(cs * d.x - sn * d.y, sn * d.x + cs * d.y);
                const float angle = planar::AngleOf(ct.Rotation()) - frame.angle;
                // A child carried along by its body gets a new stamp but keeps its offset: if both
                // move 3 to the right, d is the same and nothing is rebuilt.
                if (!Near(offset, c._builtOffset) || std::abs(angle - c._builtAngle) > kAngleTolerance) {
                    rebuild = true;
                }
            }
        }
    }
    // BuildFixtures reads the layer and the mask anew, so a rebuild makes a separate refilter
    // needless.
    if (rebuild) {
        BuildFixtures(c);
    } else if (refilter || c.gameObject().Layer() != c._layer) {
        ApplyFilter(c);
    }
}

void PhysicsWorld::WriteBack() {
    const glm::vec3 zAxis(0.f, 0.f, 1.f);
    for (Rigidbody* rb : _bodies) {
        b2Body* body = rb->_body;
        rb->_stepped = true;
        // The transform already holds the pose the body was driven to. Without the stop the body
        // would coast on in the next step.
        if (rb->_driven) {
            body->SetLinearVelocity(b2Vec2_zero);
            body->SetAngularVelocity(0.f);
            rb->_driven = false;
            continue;
        }
        if (body->GetType() != b2_dynamicBody) {
            continue;
        }
        const bool freezeX = HasFlag(rb->_def.constraints, RigidbodyConstraints::FreezePositionX);
        const bool freezeY = HasFlag(rb->_def.constraints, RigidbodyConstraints::FreezePositionY);
        if (freezeX || freezeY) {
            // Puts the frozen axis back and clears its speed, or the speed would build up from
            // step to step. With x frozen at 2, position (2.1, 5) and velocity (3, 1) become (2,
            // 5) and (0, 1).
            b2Vec2 p = body->GetPosition();
            b2Vec2 v = body->GetLinearVelocity();
            if (freezeX) {
                p.x = rb->_frozenPosition.x;
                v.x = 0.f;
            }
            if (freezeY) {
                p.y = rb->_frozenPosition.y;
                v.y = 0.f;
            }
            body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(v);
        }
        const b2Vec2 p = body->GetPosition();
        const float angle = body->GetAngle();
        // Exact comparison works because the synced values are copied from the body below; a body
        // at rest leaves its transform and stamp alone.
        if (p.x == rb->_syncedPosition.x && p.y == rb->_syncedPosition.y && angle == rb->_syncedAngle) {
            continue;
        }
        Transform& t = rb->transform();
        t.SetPosition({p.x, p.y, t.Position().z});
        if (angle != rb->_syncedAngle) {
            // Applies just the turn since the last sync, about the world z axis, so a tilt about x
            // or y survives: from 0.5 to 0.7 radians it adds 0.2.
            t.SetRotation(glm::angleAxis(angle - rb->_syncedAngle, zAxis) * t.Rotation());
        }
        rb->_syncedPosition = {p.x, p.y};
        rb->_syncedAngle = angle;
        rb->_syncedRotation = t.Rotation();
        // Read after the writes above; an earlier stamp would make the next SyncBody treat them as
        // a move made by code.
        rb->_stamp = planar::ChainStamp(t);
    }
}

} // namespace engine
