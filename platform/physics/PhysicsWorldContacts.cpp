/*
 * Delivers the contact events of a finished step to the components on both sides of each pair.
 * Dispatch walks the events in order, checks before each side that the pair may still be told, and
 * hands that side to Notify, which finds the objects and components to call. MakeCollision turns
 * an event into what one side sees. Callbacks may change the scene at any point, so state is
 * checked again between calls, using the GameObject::LifeChanges counter to avoid needless walks
 * up the tree.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PlanarMath.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

// ---------------------------------------------------------------------------------------------------------
// Callbacks

namespace {

// Calls the collider's object first, then its body's object when that is a different one.
// Components that do not hear this kind of contact are skipped before the call.
template <typename Call> void Notify(Collider& self, std::uint8_t contact, Call&& call) {
    GameObject* objects[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* rb = self.AttachedRigidbody(); rb && &rb->gameObject() != objects[0]) {
        objects[1] = &rb->gameObject();
    }
    for (GameObject* go : objects) {
        if (!go) {
            continue;
        }
        // A callback may deactivate or destroy its own object; only then is the walk up the tree repeated.
        const auto& components = go->Components();
        std::uint64_t checkedAt = GameObject::LifeChanges();
        // Read when this object's turn comes, so a body's object ended by the collider's own
        // callbacks hears nothing.
        bool live = planar::IsLive(*go);
        // Starts at 1, so the component at index 0 is never called. The size is read anew on each
        // pass.
        for (std::size_t i = 1; i < components.size() && live; ++i) {
            if (!components[i]->Hears(contact)) {
                continue;
            }
            call(*components[i]);
            if (GameObject::LifeChanges() != checkedAt) {
                checkedAt = GameObject::LifeChanges();
                live = planar::IsLive(*go);
            }
        }
    }
}

// Describes the event as one side sees it: the collider is the other one, and the vectors flip
// with the side. With a relative velocity of (3, 0) and a normal of (0, 1), A gets (3, 0) and (0,
// -1), B gets (-3, 0) and (0, 1). Points and separations are the same for both.
Collision MakeCollision(const ContactEvent& e, bool forA) {
    Collision collision;
    collision.collider = forA ? e.b : e.a;
    collision.rigidbody = collision.collider->AttachedRigidbody();
    const float sign = forA ? 1.f : -1.f;
    collision.relativeVelocity = glm::vec3(e.relativeVelocity * sign, 0.f);
    collision.contactCount = e.pointCount;
    for (int i = 0; i < e.pointCount; ++i) {
        collision.contacts[static_cast<std::size_t>(i)] = {
            glm::vec3(e.points[i], 0.f), glm::vec3(-e.normal * sign, 0.f), e.separations[i]};
    }
    return collision;
}

} // namespace

void PhysicsWorld::Dispatch(const std::vector<ContactEvent>& events) {
    const auto attached = [this](const Collider& c) { return c._world == this && c._body && !c._silenced; };
    for (const ContactEvent& e : events) {
        for (int side = 0; side < 2; ++side) {
            // Tested again for the second side, since the first side's callbacks may have detached
            // either collider; the rest of the pair is then dropped, exits included.
            if (!attached(*e.a) || !attached(*e.b)) {
                break;
            }
            // The walks up both trees are repeated only when something may have ended an object since.
            if (side == 0 || GameObject::LifeChanges() != _lifeChangesSeen) {
                if (!planar::IsLive(e.a->gameObject()) || !planar::IsLive(e.b->gameObject())) {
                    break;
                }
                _lifeChangesSeen = GameObject::LifeChanges();
            }
            Collider& self = side == 0 ? *e.a : *e.b;
            Collider& other = side == 0 ? *e.b : *e.a;
            using Phase = ContactEvent::Phase;
            if (e.trigger) {
                const std::uint8_t contact = e.phase == Phase::Enter  ? Component::kTriggerEnter
                                             : e.phase == Phase::Stay ? Component::kTriggerStay
                                                                      : Component::kTriggerExit;
                Notify(self, contact, [&](Component& c) {
                    switch (e.phase) {
                    case ContactEvent::Phase::Enter:
                        c.OnTriggerEnter(other);
                        break;
                    case ContactEvent::Phase::Stay:
                        c.OnTriggerStay(other);
                        break;
                    case ContactEvent::Phase::Exit:
                        c.OnTriggerExit(other);
                        break;
                    }
                });
            } else {
                // Built per side, so B's view reads the attached rigidbody after A's callbacks
                // have run.
                const Collision collision = MakeCollision(e, side == 0);
                const std::uint8_t contact = e.phase == Phase::Enter  ? Component::kCollisionEnter
                                             : e.phase == Phase::Stay ? Component::kCollisionStay
                                                                      : Component::kCollisionExit;
                Notify(self, contact, [&](Component& c) {
                    switch (e.phase) {
                    case ContactEvent::Phase::Enter:
                        c.OnCollisionEnter(collision);
                        break;
                    case ContactEvent::Phase::Stay:
                        c.OnCollisionStay(collision);
                        break;
                    case ContactEvent::Phase::Exit:
                        c.OnCollisionExit(collision);
                        break;
                    }
                });
            }
        }
    }
}

} // namespace engine
