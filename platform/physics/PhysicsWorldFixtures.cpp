/*
 * Creates and destroys the Box2D bodies and fixtures behind rigidbodies and colliders, and decides
 * which body a collider hangs on. A collider goes to the nearest enabled rigidbody at or above its
 * object, or gets a static body of its own when there is none. Attach links it and calls
 * BuildFixtures; Detach undoes both, and a change of owner is a Detach followed by an Attach.
 * BuildFixtures also records the layer, scale, offset and stamp it built with, which the sync
 * before each step compares to find what is out of date.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BodyFrame.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeBuilder.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// b2PolygonShape::Set falls back to a unit box on a degenerate outline; refuse those first.
bool UsablePolygon(const b2Vec2* points, int count) {
    // Three tests: enough points, no side shorter than the slop, and an area worth having. The
    // area catches what the sides miss: (0,0), (1,0), (2,0) has long sides but an area of 0.
    if (count < 3) {
        return false;
    }
    float area = 0.f;
    for (int i = 0; i < count; ++i) {
        const b2Vec2& a = points[i];
        const b2Vec2& b = points[(i + 1) % count];
        if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) {
            return false;
        }
        area += b2Cross(a, b);
    }
    // The cross products sum to twice the signed area; abs makes the winding irrelevant.
    return std::abs(area) * 0.5f > b2_linearSlop * b2_linearSlop;
}

// Sleeping bodies take no notice of a static shape appearing among them; wake those it may reach.
class WakeInBox final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        fixture->GetBody()->SetAwake(true);
        // Returning true keeps the query going; false would end it at the first fixture found.
        return true;
    }
};

void WakeOverlapping(b2World& world, const b2Fixture* fixture) {
    WakeInBox wake;
    // The query compares boxes, not outlines, so a body that is merely near may be woken too; it
    // can fall asleep again.
    for (int i = 0; i < fixture->GetShape()->GetChildCount(); ++i) {
        world.QueryAABB(&wake, fixture->GetAABB(i));
    }
}

// The result is used as a shift count for the category bit, so it has to stay in range.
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
    // Attach may have created this body already, on behalf of a collider that was added first.
    if (rb._body) {
        return;
    }
    const Transform& t = rb.transform();
    const glm::vec3 p = t.Position();
    const glm::quat rotation = t.Rotation();
    b2BodyDef def;
    def.type = rb._def.isKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position.Set(p.x, p.y);
    def.angle = planar::AngleOf(rotation);
    def.linearDamping = rb._def.drag;
    def.angularDamping = rb._def.angularDrag;
    def.fixedRotation = HasFlag(rb._def.constraints, RigidbodyConstraints::FreezeRotationZ);
    def.bullet = rb._def.bullet;
    def.gravityScale = rb._def.useGravity ? 1.f : 0.f;
    // A moving body carries its Rigidbody here, whereas the static body made in Attach carries a
    // Collider. Code reading the pointer must look at the body type before casting.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<const void*>(&rb));
    rb._body = _world->CreateBody(&def);
    rb._world = this;
    rb._slot = _bodies.size();
    _bodies.push_back(&rb);
    // The synced pose is what the transform and the body last agreed on. SyncBody and WriteBack
    // both measure change against it.
    rb._syncedPosition = {p.x, p.y};
    rb._syncedAngle = def.angle;
    rb._syncedRotation = rotation;
    rb._stamp = planar::ChainStamp(t);
    rb._driven = false;
    // Until WriteBack sets this after a first step, a moved kinematic body is teleported instead
    // of being driven by velocity.
    rb._stepped = false;
    rb.ApplyMass();
    // Has to come after _body is set: Attach calls AddBody for an owner without a body, which
    // would lead straight back here.
    ReattachColliders(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb, bool teardown) {
    if (!rb._body) {
        return;
    }
    std::vector<Collider*> staying;
    // Walks a copy, because Detach erases the collider from rb._colliders. On teardown the first
    // test fails at once, so the colliders' enabled state and objects are not looked at and none
    // of them stays.
    for (Collider* c : std::vector<Collider*>(rb._colliders)) {
        const bool stays = !teardown && c->Enabled() && planar::IsLive(c->gameObject());
        if (stays) {
            staying.push_back(c);
        } else {
            // Dispatch ignores a silenced collider; the mark covers just the time of the Detach.
            c->_silenced = true;
        }
        Detach(*c);
        c->_silenced = false;
    }
    // Box2D frees a body's fixtures along with it, so the colliders had to let go of theirs first
    // or they would keep dangling pointers.
    _world->DestroyBody(rb._body);
    rb._body = nullptr;
    rb._world = nullptr;
    rb._colliders.clear();
    // The last body fills the gap and learns its new slot: removing slot 1 of 4 moves the body
    // from slot 3 to 1. The order of _bodies is therefore not stable.
    const std::size_t slot = rb._slot;
    if (slot + 1 != _bodies.size()) {
        _bodies[slot] = _bodies.back();
        _bodies[slot]->_slot = slot;
    }
    _bodies.pop_back();
    // rb may still be enabled at this point, so it is passed as the one leaving; otherwise
    // OwnerFor could choose it again. The collider goes to a rigidbody further up or gets a static
    // body.
    for (Collider* c : staying) {
        Attach(*c, OwnerFor(*c, &rb));
    }
}

void PhysicsWorld::ReattachColliders(Rigidbody& rb) {
    for (Collider* c : rb.GetComponentsInChildren<Collider>()) {
        // A collider still without a body is being attached further up the call chain and is left
        // to that caller. One with a nearer rigidbody of its own stays there, as OwnerFor does not
        // return rb for it.
        if (c->_world == this && c->_body && c->_owner != &rb && OwnerFor(*c, nullptr) == &rb) {
            Detach(*c);
            Attach(*c, &rb);
        }
    }
}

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
    // Silenced for the Detach, as in RemoveBody: a collider that is going away gets no callbacks
    // about it.
    c._silenced = true;
    Detach(c);
    c._silenced = false;
    _registry.Remove(c._registryIndex);
    c._registryIndex = -1;
    const std::size_t slot = c._slot;
    if (slot + 1 != _colliders.size()) {
        _colliders[slot] = _colliders.back();
        _colliders[slot]->_slot = slot;
    }
    _colliders.pop_back();
    c._world = nullptr;
}

// Expects a detached collider, since it overwrites _body and _owner without releasing what they
// held.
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
        const Transform& t = c.transform();
        const glm::vec3 p = t.Position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = planar::AngleOf(t.Rotation());
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<const void*>(&c));
        c._owner = nullptr;
        c._body = _world->CreateBody(&def);
        // Tells Detach to destroy the body too; a body shared through an owner outlives the
        // collider.
        c._ownsBody = true;
    }
    BuildFixtures(c);
}

void PhysicsWorld::Detach(Collider& c) {
    if (!c._body) {
        return;
    }
    // Needs c._body, so it runs before the body is destroyed or the pointer cleared.
    DestroyFixtures(c);
    if (c._ownsBody) {
        _world->DestroyBody(c._body);
    } else if (c._owner) {
        std::erase(c._owner->_colliders, &c);
        // Follows the erase, so that the owner's mass and measures are taken again without this
        // collider.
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
    for (b2ContactEdge* edge = c._body->GetContactList(); edge; edge = edge->next) {
        // The body's contact list covers all the colliders on it. Comparing both fixtures with c
        // wakes just the neighbours of this one, and it must happen before the fixtures go, as
        // their contacts go with them.
        b2Contact* contact = edge->contact;
        const Collider* a = reinterpret_cast<Collider*>(contact->GetFixtureA()->GetUserData().pointer);
        const Collider* b = reinterpret_cast<Collider*>(contact->GetFixtureB()->GetUserData().pointer);
        if (a == &c || b == &c) {
            edge->other->SetAwake(true);
        }
    }
    c._body->SetAwake(true);
    for (b2Fixture* f : c._fixtures) {
        c._body->DestroyFixture(f);
    }
    c._fixtures.clear();
    _wallsChanged = true;
}

void PhysicsWorld::BuildFixtures(Collider& c) {
    // Shapes are always built afresh; on a first build there is nothing to destroy and this
    // returns at once.
    DestroyFixtures(c);
    const Transform& ct = c.transform();
    const glm::vec3 scale = ct.LossyScale();
    glm::vec2 offset(0.f);
    float angle = 0.f;
    if (c._owner && &c._owner->transform() != &ct) {
        const Rigidbody& owner = *c._owner;
        const PlanarPose frame = BodyFrame(owner, owner._syncedRotation, owner._syncedAngle);
        const glm::vec2 d = glm::vec2(ct.Position()) - frame.position;
        const float cs = std::cos(-frame.angle);
        const float sn = std::sin(-frame.angle);
        // Turns the world offset back by the body's angle. With the body at (2, 0) turned 90
        // degrees and the collider at (2, 1), d is (0, 1) and the offset becomes (1, 0).
        offset = {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
        angle = planar::AngleOf(ct.Rotation()) - frame.angle;
    }
    ShapeBuilder builder(glm::vec2(scale), offset, angle);
    c.BuildShapes(builder);

    const int layer = UsableLayer(c.gameObject());
    b2FixtureDef def;
    def.density = 1.f;
    def.friction = c._friction;
    def.restitution = c._bounciness;
    def.isSensor = c._isTrigger;
    // One bit per layer; Box2D lets two fixtures collide when each one's mask holds the other's
    // category.
    def.filter.categoryBits = static_cast<std::uint16_t>(1u << layer);
    def.filter.maskBits = Physics::CollisionMask(layer);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    const auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        // CreateFixture copies the shape, so the locals in the loop below may be reused or go out
        // of scope.
        c._fixtures.push_back(c._body->CreateFixture(&def));
    };
    for (const PlanarShape& shape : builder.Shapes()) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        switch (shape.kind) {
        case PlanarShape::Kind::Circle:
            if (shape.radius <= b2_linearSlop) {
                // Leaves out this shape and goes on with the next, so a collider may end up with a
                // body but no fixtures.
                continue;
            }
            circle.m_p.Set(shape.center.x, shape.center.y);
            circle.m_radius = shape.radius;
            add(circle);
            break;
        case PlanarShape::Kind::Polygon: {
            b2Vec2 points[b2_maxPolygonVertices];
            const int count =
                static_cast<int>(std::min<std::size_t>(shape.points.size(), b2_maxPolygonVertices));
            for (int i = 0; i < count; ++i) {
                points[i].Set(shape.points[static_cast<std::size_t>(i)].x,
                              shape.points[static_cast<std::size_t>(i)].y);
            }
            if (!UsablePolygon(points, count)) {
                continue; // a zero-sized box
            }
            polygon.Set(points, count);
            add(polygon);
            break;
        }
        case PlanarShape::Kind::Edge: {
            const b2Vec2 a(shape.points[0].x, shape.points[0].y);
            const b2Vec2 b(shape.points[1].x, shape.points[1].y);
            if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) {
                continue;
            }
            edge.SetTwoSided(a, b);
            // Keeps Box2D's usual skin and adds the shape's own radius to it.
            edge.m_radius = b2_polygonRadius + shape.radius;
            add(edge);
            break;
        }
        case PlanarShape::Kind::Capsule: {
            // Round caps, and between them a sliver whose rounding reaches the same radius: it rests
            // and rolls like the caps, where a box would sit on its skin.
            const b2Vec2 a(shape.points[0].x, shape.points[0].y);
            const b2Vec2 b(shape.points[1].x, shape.points[1].y);
            // Above this limit the sliver's rounding, radius minus slop, stays larger than its
            // half height of one slop.
            if (shape.radius <= 2.f * b2_linearSlop) {
                continue;
            }
            for (const b2Vec2& end : {a, b}) {
                circle.m_p = end;
                circle.m_radius = shape.radius;
                add(circle);
            }
            const b2Vec2 axis = b - a;
            const float length = axis.Length();
            // With the ends this close the two caps already cover the capsule, and the sliver
            // would have no length.
            if (length <= b2_linearSlop) {
                continue;
            }
            const float angle = std::atan2(axis.y, axis.x);
            // The box lies along x and is turned onto the axis: from (0, -1) to (0, 1) the length
            // is 2, the half length 1 and the angle 90 degrees.
            polygon.SetAsBox(0.5f * length, b2_linearSlop, 0.5f * (a + b), angle);
            // Half height plus rounding gives slop + (radius - slop) = radius, flush with the
            // caps.
            polygon.m_radius = shape.radius - b2_linearSlop;
            add(polygon);
            break;
        }
        }
    }
    _wallsChanged = true;
    // Stores the raw layer, not the usable one. An object on layer -1 collides as 0 but keeps -1
    // here, so SyncCollider sees no change and the warning is not repeated each step.
    c._layer = c.gameObject().Layer();
    c._builtTrigger = c._isTrigger;
    c._builtScale = scale;
    c._builtOffset = offset;
    c._builtAngle = angle;
    c._shapeDirty = false;
    c._stamp = planar::ChainStamp(ct);
    c._body->SetAwake(true);
    if (c._owner) {
        c._owner->ApplyMass();
        MeasureShapes(*c._owner);
    } else {
        // A static body makes no move that sleepers would notice, so those around it are woken by
        // hand.
        for (const b2Fixture* f : c._fixtures) {
            WakeOverlapping(*_world, f);
        }
    }
}

void PhysicsWorld::ApplyFilter(Collider& c) {
    const int layer = UsableLayer(c.gameObject());
    b2Filter filter;
    filter.categoryBits = static_cast<std::uint16_t>(1u << layer);
    filter.maskBits = Physics::CollisionMask(layer);
    for (b2Fixture* f : c._fixtures) {
        // Box2D marks the fixture's contacts for filtering again and looks for new pairs, so no
        // rebuild is needed.
        f->SetFilterData(filter);
    }
    c._layer = c.gameObject().Layer();
    if (c._body) {
        c._body->SetAwake(true);
    }
}

} // namespace engine
