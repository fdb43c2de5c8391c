/*
 * Ties Rigidbody and Collider components to the backend's bodies and shapes. A collider hangs on
 * the nearest enabled Rigidbody at or above its object; without one it gets a static body of its
 * own. AddBody and RemoveBody hand colliders over between those two cases through Detach and
 * Attach, and Attach ends in BuildFixtures, which turns the collider's outline into backend
 * shapes. The body and collider lists keep no order: each element stores its slot, and a removal
 * moves the last element into the gap.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BodyFrame.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A polygon whose sides or area vanish within the solver's tolerance is no outline: refused here, where
// a library might make something else of it.
bool UsablePolygon(const glm::vec2* points, int count) {
    if (count < 3) {
        return false;
    }
    constexpr float kSlop = physics::kLinearSlop;
    float area = 0.f;
    for (int i = 0; i < count; ++i) {
        const glm::vec2& a = points[i];
        // The modulo closes the outline by joining the last point to the first.
        const glm::vec2& b = points[(i + 1) % count];
        const glm::vec2 d = b - a;
        if (d.x * d.x + d.y * d.y < kSlop * kSlop) {
            return false;
        }
        // Shoelace sum, twice the signed area: the unit square (0,0), (1,0), (1,1), (0,1) adds 0 +
        // 1 + 1 + 0 = 2, so its area is 1. The abs below accepts either winding.
        area += a.x * b.y - a.y * b.x;
    }
    return std::abs(area) * 0.5f > kSlop * kSlop;
}

// Each layer is one category bit: layer 3 gives 1 << 3 = 8. The layer must come through
// UsableLayer, since a negative shift is undefined and a bit above 15 is lost in the cast.
physics::ShapeFilter FilterFor(int layer) {
    return {static_cast<std::uint16_t>(1u << layer), Physics::CollisionMask(layer), 0};
}

int UsableLayer(const GameObject& object) {
    const int layer = object.Layer();
    if (layer < 0 || layer >= Physics::kMaxLayers) {
        Log::Warning("'{}' is on layer {}, outside the {} physics layers; it collides as layer 0",
                     object.Name(), layer, Physics::kMaxLayers);
        return 0;
    }
    return layer;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::AddBody(Rigidbody& rb) {
    // Attach may already have made this body for a collider that came first, so a second call must
    // do nothing.
    if (rb._body) {
        return;
    }
    const Transform& t = rb.transform();
    const glm::vec3 p = t.Position();
    const glm::quat rotation = t.Rotation();
    physics::BodyDesc def;
    def.type = rb._def.isKinematic ? physics::BodyType::Kinematic : physics::BodyType::Dynamic;
    def.position = {p.x, p.y};
    def.angle = planar::AngleOf(rotation);
    def.linearDamping = rb._def.drag;
    def.angularDamping = rb._def.angularDrag;
    def.fixedRotation = HasFlag(rb._def.constraints, RigidbodyConstraints::FreezeRotationZ);
    def.bullet = rb._def.bullet;
    def.gravityScale = rb._def.useGravity ? 1.f : 0.f;
    def.owner = &rb;
    rb._body = _backend->CreateBody(def);
    rb._world = this;
    rb._slot = _bodies.size();
    _bodies.push_back(&rb);
    // The synced pose and stamp start at the transform's current state, so the first SyncBody acts
    // only if the transform changes after this point.
    rb._syncedPosition = {p.x, p.y};
    rb._syncedAngle = def.angle;
    rb._syncedRotation = rotation;
    rb._stamp = planar::ChainStamp(t);
    rb._driven = false;
    // Until a first step has passed, a moved transform makes even a kinematic body jump instead of
    // sweeping there.
    rb._stepped = false;
    // ApplyMass reaches the backend through _world and _body, so both must be set by now.
    rb.ApplyMass();
    ReattachColliders(rb);
}

// With teardown set, no collider is attached again. Otherwise those still enabled and live move to
// the next Rigidbody above them, or to static bodies of their own.
void PhysicsWorld::RemoveBody(Rigidbody& rb, bool teardown) {
    if (!rb._body) {
        return;
    }
    std::vector<Collider*> staying;
    // Detach erases from rb._colliders, so the loop runs over a copy.
    for (Collider* c : std::vector<Collider*>(rb._colliders)) {
        const bool stays = !teardown && c->Enabled() && planar::IsLive(c->gameObject());
        if (stays) {
            staying.push_back(c);
        } else {
            c->_silenced = true;
        }
        Detach(*c);
        c->_silenced = false;
    }
    _backend->DestroyBody(rb._body);
    rb._body = nullptr;
    rb._world = nullptr;
    rb._colliders.clear();
    // Swap with the last and pop: removing slot 1 from A, B, C, D leaves A, D, C, and D's _slot
    // becomes 1.
    const std::size_t slot = rb._slot;
    if (slot + 1 != _bodies.size()) {
        _bodies[slot] = _bodies.back();
        _bodies[slot]->_slot = slot;
    }
    _bodies.pop_back();
    // This waits until rb is out of the list, because Attach can call AddBody for another
    // Rigidbody and so append to _bodies. Passing &rb keeps OwnerFor from choosing the leaving
    // body again.
    for (Collider* c : staying) {
        Attach(*c, OwnerFor(*c, &rb));
    }
}

void PhysicsWorld::ReattachColliders(Rigidbody& rb) {
    for (Collider* c : rb.GetComponentsInChildren<Collider>()) {
        // Takes over colliders that sat on a static body or on a Rigidbody higher up; those with a
        // nearer owner keep it. The _body test also skips a collider whose own Attach call led
        // here through AddBody, as that call goes on to attach it.
        if (c->_world == this && c->_body && c->_owner != &rb && OwnerFor(*c, nullptr) == &rb) {
            Detach(*c);
            Attach(*c, &rb);
        }
    }
}

// Walks from the collider's own object towards the root and returns the first enabled Rigidbody
// other than leaving. Null means the collider needs a static body.
Rigidbody* PhysicsWorld::OwnerFor(const Collider& collider, const Rigidbody* leaving) const {
    for (const Transform* t = &collider.transform(); t; t = t->Parent()) {
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>()) {
            if (rb != leaving && rb->Enabled()) {
                return rb;
            }
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Colliders

void PhysicsWorld::AddCollider(Collider& c) {
    if (c._world) {
        return;
    }
    c._world = this;
    c._slot = _colliders.size();
    _colliders.push_back(&c);
    c._registryIndex = _registry.Add(c);
    Attach(c, OwnerFor(c, nullptr));
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c._world != this) {
        return;
    }
    c._silenced = true;
    Detach(c);
    c._silenced = false;
    _registry.Remove(c._registryIndex);
    c._registryIndex = -1;
    const std::size_t slot = c._slot;
    // The same swap removal as for bodies; the moved collider must learn its new slot or its own
    // removal would hit the wrong entry.
    if (slot + 1 != _colliders.size()) {
        _colliders[slot] = _colliders.back();
        _colliders[slot]->_slot = slot;
    }
    _colliders.pop_back();
    c._world = nullptr;
}

// Expects a collider without a body: nothing held before is released here, so callers run Detach
// first.
void PhysicsWorld::Attach(Collider& c, Rigidbody* owner) {
    if (owner) {
        if (!owner->_body) {
            AddBody(*owner);
        }
        c._owner = owner;
        c._body = owner->_body;
        c._ownsBody = false;
        owner->_colliders.push_back(&c);
    } else {
        // The static body is placed at the collider's own pose, which is why BuildFixtures can
        // leave offset and angle at zero for it.
        const Transform& t = c.transform();
        const glm::vec3 p = t.Position();
        physics::BodyDesc def;
        def.type = physics::BodyType::Static;
        def.position = {p.x, p.y};
        def.angle = planar::AngleOf(t.Rotation());
        def.owner = &c;
        c._owner = nullptr;
        c._body = _backend->CreateBody(def);
        c._ownsBody = true;
    }
    BuildFixtures(c);
}

void PhysicsWorld::Detach(Collider& c) {
    if (!c._body) {
        return;
    }
    // Must come first, since DestroyFixtures still needs c._body to walk the contacts.
    DestroyFixtures(c);
    if (c._ownsBody) {
        _backend->DestroyBody(c._body);
    } else if (c._owner) {
        std::erase(c._owner->_colliders, &c);
        // The owner lives on with fewer shapes, so its mass is set again and its shape measures
        // are taken anew.
        c._owner->ApplyMass();
        MeasureShapes(*c._owner);
    }
    c._body = nullptr;
    c._owner = nullptr;
    c._ownsBody = false;
}

void PhysicsWorld::DestroyFixtures(Collider& c) {
    if (c._fixtures.empty()) {
        return;
    }
    // What rests on it must notice it is gone.
    physics::Backend& backend = *_backend;
    // Contacts are walked while the shapes still exist. The body may carry other colliders too, so
    // only bodies touching this one are woken.
    backend.EachContact(c._body, [&](const physics::ContactRef& contact) {
        if (backend.ColliderOf(contact.a) == &c || backend.ColliderOf(contact.b) == &c) {
            backend.SetAwake(contact.other, true);
        }
    });
    backend.SetAwake(c._body, true);
    for (physics::Shape* f : c._fixtures) {
        backend.DestroyShape(f);
    }
    c._fixtures.clear();
    _wallsChanged = true;
}

// Replaces all shapes of the collider and records the state they were built from, which
// SyncCollider later compares to decide on the next rebuild. The collider must already have a
// body.
void PhysicsWorld::BuildFixtures(Collider& c) {
    DestroyFixtures(c);
    const Transform& ct = c.transform();
    const glm::vec3 scale = ct.LossyScale();
    glm::vec2 offset(0.f);
    float angle = 0.f;
    if (c._owner && &c._owner->transform() != &ct) {
        const Rigidbody& owner = *c._owner;
        const PlanarPose frame = BodyFrame(owner, owner._syncedRotation, owner._syncedAngle);
        // Turns the world distance back by the body's angle to get body coordinates. With the body
        // at (2,1) turned 90 degrees and the collider at (2,3), d is (0,2) and offset becomes
        // (2,0).
        const glm::vec2 d = glm::vec2(ct.Position()) - frame.position;
        const float cs = std::cos(-frame.angle);
        const float sn = std::sin(-frame.angle);
        offset = {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
        angle = planar::AngleOf(ct.Rotation()) - frame.angle;
    }
    ShapeBuilder builder(glm::vec2(scale), offset, angle);
    c.BuildShapes(builder);

    const int layer = UsableLayer(c.gameObject());
    physics::Backend& backend = *_backend;
    physics::ShapeDesc def;
    // The density is the same for all shapes; ApplyMass below sets the Rigidbody's own mass on the
    // body.
    def.density = 1.f;
    def.friction = c._friction;
    def.restitution = c._bounciness;
    def.sensor = c._isTrigger;
    def.filter = FilterFor(layer);
    def.collider = &c;
    constexpr float kSlop = physics::kLinearSlop;
    for (const PlanarShape& shape : builder.Shapes()) {
        switch (shape.kind) {
        case PlanarShape::Kind::Circle:
            // A shape too small for the solver is left out, and continue goes on with the next
            // one. A collider can thus end up with a body but no fixtures.
            if (shape.radius <= kSlop) {
                continue;
            }
            c._fixtures.push_back(backend.CreateCircle(c._body, shape.center, shape.radius, def));
            break;
        case PlanarShape::Kind::Polygon: {
            constexpr int kMaxPoints = 8;
            // Points after the eighth are dropped.
            const int count = static_cast<int>(std::min<std::size_t>(shape.points.size(), kMaxPoints));
            if (!UsablePolygon(shape.points.data(), count)) {
                continue; // a zero-sized box
            }
            c._fixtures.push_back(backend.CreatePolygon(c._body, shape.points.data(), count, def));
            break;
        }
        case PlanarShape::Kind::Edge: {
            const glm::vec2 d = shape.points[1] - shape.points[0];
            if (d.x * d.x + d.y * d.y <= kSlop * kSlop) {
                continue;
            }
            c._fixtures.push_back(backend.CreateEdge(c._body, shape.points[0], shape.points[1], shape.radius, def));
            break;
        }
        case PlanarShape::Kind::Capsule:
            if (shape.radius <= 2.f * kSlop) {
                continue;
            }
            backend.CreateCapsule(c._body, shape.points[0], shape.points[1], shape.radius, def, c._fixtures);
            break;
        }
    }
    _wallsChanged = true;
    // Holds the raw layer, not the usable one, because SyncCollider compares it with the raw
    // layer. An out-of-range layer would otherwise look changed at each sync.
    c._layer = c.gameObject().Layer();
    c._builtTrigger = c._isTrigger;
    c._builtScale = scale;
    c._builtOffset = offset;
    c._builtAngle = angle;
    c._shapeDirty = false;
    c._stamp = planar::ChainStamp(ct);
    backend.SetAwake(c._body, true);
    if (c._owner) {
        c._owner->ApplyMass();
        MeasureShapes(*c._owner);
    } else {
        for (physics::Shape* f : c._fixtures) {
            backend.WakeOverlapping(f);
        }
    }
}

// Changes the filter on the existing shapes, so a new layer or collision matrix needs no rebuild.
void PhysicsWorld::ApplyFilter(Collider& c) {
    const physics::ShapeFilter filter = FilterFor(UsableLayer(c.gameObject()));
    for (physics::Shape* f : c._fixtures) {
        _backend->SetFilter(f, filter);
    }
    c._layer = c.gameObject().Layer();
    if (c._body) {
        _backend->SetAwake(c._body, true);
    }
}

} // namespace engine
