#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PlanarMath.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeAttachment.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Joints die with the bodies they hold; a rope attachment must not keep a pointer to one.
class JointWatcher final : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override {
        if (auto* attachment = reinterpret_cast<RopeAttachment*>(joint->GetUserData().pointer)) {
            attachment->JointDestroyed(joint);
        }
    }
    void SayGoodbye(b2Fixture*) override {}
};

namespace {

constexpr float kPositionTolerance = 1e-5f;
constexpr float kAngleTolerance = 1e-5f;

// b2PolygonShape::Set falls back to a unit box on a degenerate outline; refuse those first.
bool UsablePolygon(const b2Vec2* points, int count) {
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
    return std::abs(area) * 0.5f > b2_linearSlop * b2_linearSlop;
}

bool Near(b2Vec2 a, glm::vec2 b) {
    const float tolerance = kPositionTolerance * std::max(1.f, std::max(std::abs(b.x), std::abs(b.y)));
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

bool Near(glm::vec2 a, glm::vec2 b) { return Near(b2Vec2(a.x, a.y), b); }

bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(kPositionTolerance)));
}

void WakeTouching(b2Body* body) {
    body->SetAwake(true);
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        edge->other->SetAwake(true);
    }
}

// Sleeping bodies take no notice of a static shape appearing among them; wake those it may reach.
class WakeInBox final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        fixture->GetBody()->SetAwake(true);
        return true;
    }
};

void WakeOverlapping(b2World& world, const b2Fixture* fixture) {
    WakeInBox wake;
    for (int i = 0; i < fixture->GetShape()->GetChildCount(); ++i) {
        world.QueryAABB(&wake, fixture->GetAABB(i));
    }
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

// Where a transform's body frame stands now: the synced pose plus what code changed since.
struct PlanarPose {
    glm::vec2 position;
    float angle;
};

PlanarPose BodyFrame(const Rigidbody& rigidbody, const glm::quat& syncedRotation, float syncedAngle) {
    const Transform& t = rigidbody.transform();
    const glm::vec3 p = t.Position();
    return {{p.x, p.y}, syncedAngle + planar::TwistAboutZ(t.Rotation() * glm::inverse(syncedRotation))};
}

} // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : _scene(scene),
      _world(std::make_unique<b2World>(b2Vec2(Physics::DefaultGravity().x, Physics::DefaultGravity().y))),
      _tracker(std::make_unique<ContactTracker>()), _destruction(std::make_unique<JointWatcher>()),
      _gravity(Physics::DefaultGravity()), _requestedGravity(Physics::DefaultGravity()),
      _matrixVersion(Physics::MatrixVersion()) {
    _world->SetContactListener(_tracker.get());
    _world->SetDestructionListener(_destruction.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The scene's objects are gone by now; whatever is left only loses its pointers into the world.
    _world->SetContactListener(nullptr);
    _world->SetDestructionListener(nullptr);
    for (Rope* rope : _ropes) {
        rope->ForgetWorld();
    }
    for (Collider* c : _colliders) {
        c->_world = nullptr;
        c->_body = nullptr;
        c->_owner = nullptr;
        c->_fixtures.clear();
        c->_registryIndex = -1;
    }
    for (Rigidbody* rb : _bodies) {
        rb->_world = nullptr;
        rb->_body = nullptr;
        rb->_colliders.clear();
    }
}

void PhysicsWorld::SetIterations(int velocityIterations, int positionIterations) {
    _velocityIterations = std::max(1, velocityIterations);
    _positionIterations = std::max(1, positionIterations);
}

void PhysicsWorld::SetSubsteps(int substeps) { _substeps = std::max(1, substeps); }

int PhysicsWorld::BodyCount() const { return _world->GetBodyCount(); }

int PhysicsWorld::TouchingCount() const { return _tracker->TouchingCount(); }

int PhysicsWorld::NextRopeGroup() {
    _ropeGroups = _ropeGroups % 32000 + 1;
    return _ropeGroups;
}

// ---------------------------------------------------------------------------------------------------------
// Stepping

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0.f) {
        return;
    }
    _stepSeconds = dt;
    TakeUpChanges(dt);
    const std::vector<Rope*> ropes = _ropes;
    int substeps = _substeps;
    for (Rope* rope : ropes) {
        rope->BeforeStep(dt);
        substeps = std::max(substeps, rope->RequiredSubsteps());
    }

    _swept = false;
    if (_continuous) {
        const float worst = WorstTravel(dt / static_cast<float>(substeps));
        if (worst > 1.f) {
            const float needed = std::ceil(static_cast<float>(substeps) * worst);
            if (needed <= static_cast<float>(std::max(kMaxSafetySubsteps, substeps))) {
                substeps = static_cast<int>(needed);
            } else {
                _swept = true;
            }
        }
    }
    _world->SetContinuousPhysics(_swept);
    _lastSubsteps = substeps;

    _profile = {};
    const float h = dt / static_cast<float>(substeps);
    for (int s = 0; s < substeps; ++s) {
        _world->Step(h, _velocityIterations, _positionIterations);
        const b2Profile& p = _world->GetProfile();
        _profile.step += p.step;
        _profile.collide += p.collide;
        _profile.solve += p.solve;
        _profile.solveInit += p.solveInit;
        _profile.solveVelocity += p.solveVelocity;
        _profile.solvePosition += p.solvePosition;
        _profile.broadphase += p.broadphase;
        _profile.solveTOI += _swept ? p.solveTOI : 0.f; // left over from the last sweep otherwise
        for (Rope* rope : ropes) {
            rope->AfterSubstep(h);
        }
    }

    WriteBack();
    _tracker->Collect(_events);
    // The lists may change under callbacks; components stay allocated until the end of the frame.
    for (Rope* rope : std::vector<Rope*>(_ropes)) {
        rope->ReportContacts();
    }
    const std::vector<ContactEvent> events = std::move(_events);
    _events.clear();
    Dispatch(events);
}

namespace {

// Half the narrowest cross-section of a shape: how far it reaches either side of its middle.
float ShapeThickness(const b2Shape* shape) {
    switch (shape->GetType()) {
    case b2Shape::e_circle:
        return shape->m_radius;
    case b2Shape::e_polygon: {
        const auto* polygon = static_cast<const b2PolygonShape*>(shape);
        float inner = std::numeric_limits<float>::max();
        for (int i = 0; i < polygon->m_count; ++i) {
            inner =
                std::min(inner, b2Dot(polygon->m_normals[i], polygon->m_vertices[i] - polygon->m_centroid));
        }
        return inner + polygon->m_radius;
    }
    default:
        return shape->m_radius; // edges and chains: their rounding
    }
}

} // namespace

float PhysicsWorld::ThinnestWall() {
    if (_wallsChanged) {
        _wallsChanged = false;
        _thinnestWall = std::numeric_limits<float>::max();
        for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) {
            if (body->GetType() == b2_dynamicBody) {
                continue;
            }
            for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
                if (!f->IsSensor()) {
                    _thinnestWall = std::min(_thinnestWall, ShapeThickness(f->GetShape()));
                }
            }
        }
        // Box2D never sweeps against moving bodies: only short enough substeps keep a coin out of a rope.
        for (const Rope* rope : _ropes) {
            if (rope->IsBuilt()) {
                _thinnestWall = std::min(_thinnestWall, rope->Thickness());
            }
        }
    }
    return _thinnestWall;
}

float PhysicsWorld::WorstTravel(float h) {
    // A body starting clear of a wall cannot end past the wall's middle while it moves less than both
    // their half thicknesses together; the margin covers what gravity adds within the substep.
    constexpr float kSafeFraction = 0.8f;
    const float wall = ThinnestWall();
    if (wall == std::numeric_limits<float>::max()) {
        return 0.f; // nothing to pass through
    }
    float worst = 0.f;
    const float gravityStep = glm::length(glm::vec2(_gravity)) * h;
    for (const Rigidbody* rb : _bodies) {
        const b2Body* body = rb->_body;
        if (!body->IsAwake() || body->GetFixtureList() == nullptr) {
            continue;
        }
        if (body->IsBullet()) {
            return std::numeric_limits<float>::infinity();
        }
        const bool dynamic = body->GetType() == b2_dynamicBody;
        const float speed = body->GetLinearVelocity().Length() +
                            std::abs(body->GetAngularVelocity()) * rb->_reach +
                            (dynamic ? gravityStep * body->GetGravityScale() : 0.f);
        // A moving wall is measured against its own thickness alone: it may meet the thinnest body.
        const float safe = kSafeFraction * (rb->_thickness + (dynamic ? wall : 0.f));
        worst = std::max(worst, speed * h / std::max(safe, b2_linearSlop));
    }
    for (const Rope* rope : _ropes) {
        worst = std::max(worst, rope->WorstTravel(h, kSafeFraction, gravityStep, wall));
    }
    return worst;
}

void PhysicsWorld::MeasureShapes(Rigidbody& rb) {
    float thickness = std::numeric_limits<float>::max();
    float reach = 0.f;
    for (const b2Fixture* f = rb._body->GetFixtureList(); f; f = f->GetNext()) {
        const b2Shape* shape = f->GetShape();
        thickness = std::min(thickness, ShapeThickness(shape));
        switch (shape->GetType()) {
        case b2Shape::e_circle: // spinning moves no part of a circle about its centre
            reach = std::max(reach, static_cast<const b2CircleShape*>(shape)->m_p.Length());
            break;
        case b2Shape::e_polygon: {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            for (int i = 0; i < polygon->m_count; ++i) {
                reach = std::max(reach, polygon->m_vertices[i].Length() + polygon->m_radius);
            }
            break;
        }
        case b2Shape::e_edge: {
            const auto* edge = static_cast<const b2EdgeShape*>(shape);
            reach = std::max(reach,
                             std::max(edge->m_vertex1.Length(), edge->m_vertex2.Length()) + edge->m_radius);
            break;
        }
        default:
            break;
        }
    }
    rb._thickness = rb._body->GetFixtureList() ? thickness : 0.f;
    rb._reach = reach;
}

void PhysicsWorld::TakeUpChanges(float dt) {
    if (_requestedGravity != _gravity) {
        _gravity = _requestedGravity;
        _world->SetGravity(b2Vec2(_gravity.x, _gravity.y));
        for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) {
            if (body->GetType() != b2_staticBody) {
                body->SetAwake(true);
            }
        }
    }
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
    b2Body* body = rb._body;
    const b2BodyType wanted = rb._def.isKinematic ? b2_kinematicBody : b2_dynamicBody;
    if (body->GetType() != wanted) {
        body->SetType(wanted);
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
            const float inv = 1.f / dt;
            body->SetLinearVelocity(inv * (targetPosition - body->GetPosition()));
            body->SetAngularVelocity((target.angle - body->GetAngle()) * inv);
            rb._driven = true;
        } else if (!Near(body->GetPosition(), target.position) ||
                   std::abs(target.angle - body->GetAngle()) > kAngleTolerance) {
            body->SetTransform(targetPosition, target.angle);
            body->SetAwake(true);
        }
        rb._syncedPosition = target.position;
        rb._syncedAngle = target.angle;
        rb._syncedRotation = t.Rotation();
        rb._stamp = stamp;
        const glm::vec3 scale = t.LossyScale();
        for (Collider* c : rb._colliders) {
            if (&c->transform() == &t && !Near(c->_builtScale, scale)) {
                c->_shapeDirty = true;
            }
        }
    }
    if (HasFlag(rb._def.constraints,
                RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY)) {
        rb._frozenPosition = {body->GetPosition().x, body->GetPosition().y};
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
                if (!Near(offset, c._builtOffset) || std::abs(angle - c._builtAngle) > kAngleTolerance) {
                    rebuild = true;
                }
            }
        }
    }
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
        if (p.x == rb->_syncedPosition.x && p.y == rb->_syncedPosition.y && angle == rb->_syncedAngle) {
            continue;
        }
        Transform& t = rb->transform();
        t.SetPosition({p.x, p.y, t.Position().z});
        if (angle != rb->_syncedAngle) {
            t.SetRotation(glm::angleAxis(angle - rb->_syncedAngle, zAxis) * t.Rotation());
        }
        rb->_syncedPosition = {p.x, p.y};
        rb->_syncedAngle = angle;
        rb->_syncedRotation = t.Rotation();
        rb->_stamp = planar::ChainStamp(t);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Callbacks

namespace {

template <typename Call> void Notify(Collider& self, Call&& call) {
    GameObject* objects[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* rb = self.AttachedRigidbody(); rb && &rb->gameObject() != objects[0]) {
        objects[1] = &rb->gameObject();
    }
    for (GameObject* go : objects) {
        if (!go) {
            continue;
        }
        const auto& components = go->Components();
        for (std::size_t i = 1; i < components.size(); ++i) {
            if (!planar::IsLive(*go)) {
                break;
            }
            call(*components[i]);
        }
    }
}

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
    const auto live = [this](const Collider& c) {
        return c._world == this && c._body && !c._silenced && planar::IsLive(c.gameObject());
    };
    for (const ContactEvent& e : events) {
        for (int side = 0; side < 2; ++side) {
            if (!live(*e.a) || !live(*e.b)) {
                break;
            }
            Collider& self = side == 0 ? *e.a : *e.b;
            Collider& other = side == 0 ? *e.b : *e.a;
            if (e.trigger) {
                Notify(self, [&](Component& c) {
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
                const Collision collision = MakeCollision(e, side == 0);
                Notify(self, [&](Component& c) {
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

// ---------------------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::AddBody(Rigidbody& rb) {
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
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<const void*>(&rb));
    rb._body = _world->CreateBody(&def);
    rb._world = this;
    rb._slot = _bodies.size();
    _bodies.push_back(&rb);
    rb._syncedPosition = {p.x, p.y};
    rb._syncedAngle = def.angle;
    rb._syncedRotation = rotation;
    rb._stamp = planar::ChainStamp(t);
    rb._driven = false;
    rb._stepped = false;
    rb.ApplyMass();
    ReattachColliders(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb, bool teardown) {
    if (!rb._body) {
        return;
    }
    std::vector<Collider*> staying;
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
    _world->DestroyBody(rb._body);
    rb._body = nullptr;
    rb._world = nullptr;
    rb._colliders.clear();
    const std::size_t slot = rb._slot;
    if (slot + 1 != _bodies.size()) {
        _bodies[slot] = _bodies.back();
        _bodies[slot]->_slot = slot;
    }
    _bodies.pop_back();
    for (Collider* c : staying) {
        Attach(*c, OwnerFor(*c, &rb));
    }
}

void PhysicsWorld::ReattachColliders(Rigidbody& rb) {
    for (Collider* c : rb.GetComponentsInChildren<Collider>()) {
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
        c._ownsBody = true;
    }
    BuildFixtures(c);
}

void PhysicsWorld::Detach(Collider& c) {
    if (!c._body) {
        return;
    }
    DestroyFixtures(c);
    if (c._ownsBody) {
        _world->DestroyBody(c._body);
    } else if (c._owner) {
        std::erase(c._owner->_colliders, &c);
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
    def.filter.categoryBits = static_cast<std::uint16_t>(1u << layer);
    def.filter.maskBits = Physics::CollisionMask(layer);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    const auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        c._fixtures.push_back(c._body->CreateFixture(&def));
    };
    for (const PlanarShape& shape : builder.Shapes()) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        switch (shape.kind) {
        case PlanarShape::Kind::Circle:
            if (shape.radius <= b2_linearSlop) {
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
            edge.m_radius = b2_polygonRadius + shape.radius;
            add(edge);
            break;
        }
        case PlanarShape::Kind::Capsule: {
            // Round caps, and between them a sliver whose rounding reaches the same radius: it rests
            // and rolls like the caps, where a box would sit on its skin.
            const b2Vec2 a(shape.points[0].x, shape.points[0].y);
            const b2Vec2 b(shape.points[1].x, shape.points[1].y);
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
            if (length <= b2_linearSlop) {
                continue;
            }
            const float angle = std::atan2(axis.y, axis.x);
            polygon.SetAsBox(0.5f * length, b2_linearSlop, 0.5f * (a + b), angle);
            polygon.m_radius = shape.radius - b2_linearSlop;
            add(polygon);
            break;
        }
        }
    }
    _wallsChanged = true;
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
        f->SetFilterData(filter);
    }
    c._layer = c.gameObject().Layer();
    if (c._body) {
        c._body->SetAwake(true);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Ropes

void PhysicsWorld::AddRope(Rope& rope) {
    if (std::find(_ropes.begin(), _ropes.end(), &rope) == _ropes.end()) {
        _ropes.push_back(&rope);
    }
    _wallsChanged = true;
}

void PhysicsWorld::RemoveRope(Rope& rope) {
    std::erase(_ropes, &rope);
    _wallsChanged = true;
}

} // namespace engine
