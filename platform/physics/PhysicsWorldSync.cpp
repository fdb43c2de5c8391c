/*
 * Carries poses both ways around a step. TakeUpChanges brings gravity, bodies and then colliders
 * up to date, and WriteBack afterwards copies the poses of dynamic bodies into their transforms.
 * Chain stamps show cheaply whether a transform may have moved, and the synced pose holds what
 * body and transform last agreed on. Bodies go before colliders because SyncBody can mark shapes
 * dirty and refreshes the synced pose that collider offsets are measured from. A kinematic body is
 * given a velocity before the step and is stopped again in WriteBack.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BodyFrame.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

// Taking up what code changed before a step, and writing the step's result back into the transforms.

namespace engine {
namespace {

constexpr float kPositionTolerance = 1e-5f;
constexpr float kAngleTolerance = 1e-5f;

bool Near(glm::vec2 a, glm::vec2 b) {
    // The tolerance grows with the coordinates of b, as float spacing does: near b = (200, 3) it
    // is 0.002, and within one unit of the origin it stays 1e-5.
    const float tolerance = kPositionTolerance * std::max(1.f, std::max(std::abs(b.x), std::abs(b.y)));
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(kPositionTolerance)));
}

void WakeTouching(physics::Backend& backend, physics::Body* body) {
    backend.SetAwake(body, true);
    backend.EachContact(body, [&](const physics::ContactRef& c) { backend.SetAwake(c.other, true); });
}

} // namespace

void PhysicsWorld::TakeUpChanges(float dt) {
    if (_requestedGravity != _gravity) {
        _gravity = _requestedGravity;
        _backend->SetGravity(glm::vec2(_gravity));
    }
    // The version is compared once and stored, so one change of the collision matrix refilters the
    // colliders in a single pass.
    const bool refilter = Physics::MatrixVersion() != _matrixVersion;
    _matrixVersion = Physics::MatrixVersion();
    for (Rigidbody* rb : _bodies) {
        SyncBody(*rb, dt);
    }
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        SyncCollider(*_colliders[i], refilter);
    }
}

void PhysicsWorld::SyncBody(Rigidbody& rb, float dt) {
    physics::Backend& backend = *_backend;
    physics::Body* body = rb._body;
    const physics::BodyType wanted = rb._def.isKinematic ? physics::BodyType::Kinematic : physics::BodyType::Dynamic;
    // The flag is only compared here, after code has finished changing it. The mass is set again
    // because the body now has another type.
    if (backend.Type(body) != wanted) {
        backend.SetType(body, wanted);
        rb.ApplyMass();
        backend.SetAwake(body, true);
        _wallsChanged = true;
    }
    if (wanted == physics::BodyType::Kinematic) {
        // Only its transform moves it.
        backend.SetLinearVelocity(body, glm::vec2(0.f));
        backend.SetAngularVelocity(body, 0.f);
    }

    Transform& t = rb.transform();
    const std::uint64_t stamp = planar::ChainStamp(t);
    // An equal stamp means neither the transform nor an ancestor changed, so the pose need not be
    // worked out.
    if (stamp != rb._stamp) {
        const PlanarPose target = BodyFrame(rb, rb._syncedRotation, rb._syncedAngle);
        const glm::vec2 position = backend.Position(body);
        const float angle = backend.Angle(body);
        // Placed right after it was made (an instantiated template moved to its spot), or farther than a
        // step may carry it (a coin put at the funnel's exit), it jumps there.
        const glm::vec2 move = target.position - position;
        // Squared lengths are compared to save the root. The turn is limited separately, so a
        // short move with a large turn still jumps.
        const bool reachable = glm::dot(move, move) <= physics::kMaxStepMove * physics::kMaxStepMove &&
                               std::abs(target.angle - angle) <= physics::kMaxStepTurn;
        if (wanted == physics::BodyType::Kinematic && rb._stepped && reachable) {
            // The velocity that covers the whole way in one step: a move of 0.5 with dt 0.02 gives
            // 0.5 * 50 = 25 per second. dt must not be zero.
            const float inv = 1.f / dt;
            backend.SetLinearVelocity(body, inv * (target.position - position));
            backend.SetAngularVelocity(body, (target.angle - angle) * inv);
            // A new stamp may come from a change of scale or z alone. The body is then already in
            // place and is neither moved nor woken.
            rb._driven = true;
        } else if (!Near(position, target.position) || std::abs(target.angle - angle) > kAngleTolerance) {
            backend.SetTransform(body, target.position, target.angle);
            backend.SetAwake(body, true);
        }
        // For a driven body this is the pose it will reach, not the one it has now.
        rb._syncedPosition = target.position;
        rb._syncedAngle = target.angle;
        rb._syncedRotation = t.Rotation();
        rb._stamp = stamp;
        const glm::vec3 scale = t.LossyScale();
        for (Collider* c : rb._colliders) {
            // SyncCollider does not check the stamp of colliders on the body's own object, so
            // their change of scale has to be noticed here.
            if (&c->transform() == &t && !Near(c->_builtScale, scale)) {
                c->_shapeDirty = true;
            }
        }
    }
    if (HasFlag(rb._def.constraints,
                RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY)) {
        // Read after any jump above, so code can still move a frozen body and it is then held at
        // the new place.
        rb._frozenPosition = backend.Position(body);
    }
}

void PhysicsWorld::SyncCollider(Collider& c, bool refilter) {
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
            if (!Near(ct.LossyScale(), c._builtScale)) {
                // The scale is built into the shapes, so moving the body would not be enough.
                rebuild = true;
            } else if (c._ownsBody) {
                const glm::vec3 p = ct.Position();
                const float angle = planar::AngleOf(ct.Rotation());
                if (!Near(_backend->Position(c._body), glm::vec2(p)) ||
                    std::abs(angle - _backend->Angle(c._body)) > kAngleTolerance) {
                    // The neighbours are woken before the move, while the contacts at the old
                    // place can still be found.
                    WakeTouching(*_backend, c._body);
                    _backend->SetTransform(c._body, glm::vec2(p), angle);
                }
            } else {
                // When the simulation moves the body, the stamps of its child colliders change
                // too, though their place on the body does not. Only a different offset or angle
                // in the body's frame calls for a rebuild. The formula must match the one in
                // BuildFixtures, whose results it is compared with.
                const Rigidbody& owner = *c._owner;
                const PlanarPose frame = BodyFrame(owner, owner._syncedRotation, owner._syncedAngle);
                const glm::vec3 p = ct.Position();
                const glm::vec2 d = glm::vec2(p) - frame.position;
                const float cs = std::cos(-frame.angle);
                const float sn = std::sin(-frame.angle);
                const glm::vec2 offset(cs * d.x - sn * d.y, sn * d.x + cs * d.y);
                const float angle = planar::AngleOf(ct.Rotation()) - frame.angle;
                if (!Near(offset, c._builtOffset) || std::abs(angle - c._builtAngle) > kAngleTolerance) {
                    rebuild = true;
                }
            }
        }
    }
    if (rebuild) {
        // BuildFixtures sets the current filter as well, so ApplyFilter is needed only without a
        // rebuild.
        BuildFixtures(c);
    } else if (refilter || c.gameObject().Layer() != c._layer) {
        ApplyFilter(c);
    }
}

void PhysicsWorld::WriteBack() {
    physics::Backend& backend = *_backend;
    const glm::vec3 zAxis(0.f, 0.f, 1.f);
    for (Rigidbody* rb : _bodies) {
        physics::Body* body = rb->_body;
        rb->_stepped = true;
        // The transform already holds the target, so nothing is written back. Without the stop the
        // body would drift on in the next step.
        if (rb->_driven) {
            backend.SetLinearVelocity(body, glm::vec2(0.f));
            backend.SetAngularVelocity(body, 0.f);
            rb->_driven = false;
            continue;
        }
        if (backend.Type(body) != physics::BodyType::Dynamic) {
            continue;
        }
        const bool freezeX = HasFlag(rb->_def.constraints, RigidbodyConstraints::FreezePositionX);
        const bool freezeY = HasFlag(rb->_def.constraints, RigidbodyConstraints::FreezePositionY);
        // A frozen axis goes back to where it was before the step and loses its velocity; the
        // other axis keeps both.
        if (freezeX || freezeY) {
            glm::vec2 p = backend.Position(body);
            glm::vec2 v = backend.LinearVelocity(body);
            if (freezeX) {
                p.x = rb->_frozenPosition.x;
                v.x = 0.f;
            }
            if (freezeY) {
                p.y = rb->_frozenPosition.y;
                v.y = 0.f;
            }
            backend.SetTransform(body, p, backend.Angle(body));
            backend.SetLinearVelocity(body, v);
        }
        const glm::vec2 p = backend.Position(body);
        const float angle = backend.Angle(body);
        // The comparison is exact on purpose: a body that did not move leaves its transform, and
        // so the stamp, untouched.
        if (p.x == rb->_syncedPosition.x && p.y == rb->_syncedPosition.y && angle == rb->_syncedAngle) {
            continue;
        }
        Transform& t = rb->transform();
        t.SetPosition({p.x, p.y, t.Position().z});
        if (angle != rb->_syncedAngle) {
            // Only the difference is applied, from the left and so about world z, which keeps
            // tilts about other axes. From a synced angle of 0.5 to 0.7 the transform turns by
            // 0.2.
            t.SetRotation(glm::angleAxis(angle - rb->_syncedAngle, zAxis) * t.Rotation());
        }
        rb->_syncedPosition = p;
        rb->_syncedAngle = angle;
        rb->_syncedRotation = t.Rotation();
        // Taken after the writes above; an earlier stamp would make the next SyncBody read them as
        // a move made by code.
        rb->_stamp = planar::ChainStamp(t);
    }
}

} // namespace engine
