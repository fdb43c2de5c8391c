/*
 * Runs a Box2D world behind the engine's backend interface, so callers hold opaque handles and glm
 * vectors and see no Box2D type. Handles are the library's own pointers cast to another type, so
 * they stay valid just as long as the object they point at. Descriptions are copied into Box2D
 * definitions on the way in. Contact and joint events come back through two relay members that the
 * world points at. SetListeners has to be called before events reach anyone, and since Box2D locks
 * its world during Step, listeners must not create or destroy bodies, shapes or joints from a
 * contact callback.
 */
#include "platform/physics/box2d/Box2DBackend.h"

#include "platform/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {
namespace {

// The engine's constants are used without including Box2D, so they must match its settings
// exactly. A library configured with other values stops the build here instead of shifting
// tolerances silently.
static_assert(kLinearSlop == b2_linearSlop && kPolygonSkin == b2_polygonRadius);
static_assert(kMaxStepMove == b2_maxTranslation && kMaxStepTurn == b2_maxRotation);

// These casts are the whole handle scheme: nothing is allocated or looked up. A handle must come
// back through the cast of its own kind, because a mismatched pointer would not be noticed.
b2Body* B(Body* body) { return reinterpret_cast<b2Body*>(body); }
const b2Body* B(const Body* body) { return reinterpret_cast<const b2Body*>(body); }
Body* H(b2Body* body) { return reinterpret_cast<Body*>(body); }
b2Fixture* F(Shape* shape) { return reinterpret_cast<b2Fixture*>(shape); }
const b2Fixture* F(const Shape* shape) { return reinterpret_cast<const b2Fixture*>(shape); }
Shape* H(b2Fixture* fixture) { return reinterpret_cast<Shape*>(fixture); }
b2Joint* J(Joint* joint) { return reinterpret_cast<b2Joint*>(joint); }
const b2Joint* J(const Joint* joint) { return reinterpret_cast<const b2Joint*>(joint); }
Joint* H(b2Joint* joint) { return reinterpret_cast<Joint*>(joint); }
const b2Contact* C(const Contact* contact) { return reinterpret_cast<const b2Contact*>(contact); }
Contact* H(b2Contact* contact) { return reinterpret_cast<Contact*>(contact); }

b2Vec2 V(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType ToBox2D(BodyType type) {
    switch (type) {
    case BodyType::Static:
        return b2_staticBody;
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

// A group of 3 is stored as -3, and two shapes that share it do not collide. Group 0 stays 0,
// which leaves the decision to the category and mask bits. The value has to fit in 16 bits.
b2Filter ToBox2D(const ShapeFilter& filter) {
    b2Filter f;
    f.categoryBits = filter.category;
    f.maskBits = filter.mask;
    f.groupIndex = static_cast<std::int16_t>(-filter.group); // Box2D: negative groups never collide
    return f;
}

// Passes contact events on as handles. EndContact can also arrive outside Step, when a touching
// shape or body is destroyed, and the contact handle must not be kept after it returns.
class ContactRelay final : public b2ContactListener {
public:
    ContactListener* listener = nullptr;
    void BeginContact(b2Contact* contact) override {
        if (listener) {
            listener->BeginContact(H(contact), H(contact->GetFixtureA()), H(contact->GetFixtureB()));
        }
    }
    void EndContact(b2Contact* contact) override {
        if (listener) {
            listener->EndContact(H(contact), H(contact->GetFixtureA()), H(contact->GetFixtureB()));
        }
    }
};

// Joints die with the bodies they hold; their owners must not keep a pointer to one.
class JointRelay final : public b2DestructionListener {
public:
    JointListener* listener = nullptr;
    // Box2D calls this for joints that go because one of their bodies is destroyed, not for an
    // explicit DestroyJoint. A joint created with a null owner goes unreported.
    void SayGoodbye(b2Joint* joint) override {
        if (void* owner = reinterpret_cast<void*>(joint->GetUserData().pointer); owner && listener) {
            listener->JointDestroyed(H(joint), owner);
        }
    }
    // The base class requires this overload; shapes that die with their body are dropped without
    // notice.
    void SayGoodbye(b2Fixture*) override {}
};

class Box2DBackend final : public Backend {
public:
    // The world keeps pointers to the relay members, so they are installed once and SetListeners
    // later changes just what the relays forward to.
    explicit Box2DBackend(glm::vec2 gravity) : _world(V(gravity)) {
        _world.SetContactListener(&_contacts);
        _world.SetDestructionListener(&_joints);
    }

    PhysicsBackendKind Kind() const override { return PhysicsBackendKind::Box2D; }

    void SetListeners(ContactListener* contacts, JointListener* joints) override {
        _contacts.listener = contacts;
        _joints.listener = joints;
    }

    // Box2D skips sleeping bodies when it integrates, so without the wake-up a resting body would
    // ignore the new gravity until something touched it.
    void SetGravity(glm::vec2 gravity) override {
        _world.SetGravity(V(gravity));
        for (b2Body* body = _world.GetBodyList(); body; body = body->GetNext()) {
            if (body->GetType() != b2_staticBody) {
                body->SetAwake(true);
            }
        }
    }

    void SetIterations(int velocityIterations, int positionIterations) override {
        _velocityIterations = velocityIterations;
        _positionIterations = positionIterations;
    }

    bool CanSweep() const override { return true; }
    void SetSweeping(bool sweep) override { _world.SetContinuousPhysics(sweep); }

    void Step(float seconds) override { _world.Step(seconds, _velocityIterations, _positionIterations); }

    // Adds to the totals rather than replacing them, so the substeps of one frame can be summed.
    // Box2D keeps the timings of its latest step alone, so this belongs after each Step.
    void AddProfile(PhysicsProfile& profile, bool swept) const override {
        const b2Profile& p = _world.GetProfile();
        profile.step += p.step;
        profile.collide += p.collide;
        profile.solve += p.solve;
        profile.solveInit += p.solveInit;
        profile.solveVelocity += p.solveVelocity;
        profile.solvePosition += p.solvePosition;
        profile.broadphase += p.broadphase;
        profile.solveTOI += swept ? p.solveTOI : 0.f; // left over from the last sweep otherwise
    }

    int BodyCount() const override { return _world.GetBodyCount(); }

    // Tests bounding boxes, which the broad phase keeps slightly enlarged, so a visited shape may
    // lie just outside the box. Callers that need exact overlap must test further.
    void QueryBox(const Box& box, FunctionRef<void(Shape*)> visit) override {
        struct Query final : b2QueryCallback {
            explicit Query(FunctionRef<void(Shape*)> v) : visit(v) {}
            FunctionRef<void(Shape*)> visit;
            bool ReportFixture(b2Fixture* fixture) override {
                visit(H(fixture));
                // Returning true continues the query; false would end it at the first shape.
                return true;
            }
        } query(visit);
        b2AABB aabb;
        aabb.lowerBound = V(box.lower);
        aabb.upperBound = V(box.upper);
        _world.QueryAABB(&query, aabb);
    }

    // The body starts without shapes; its mass comes from those added later or from SetMass. The
    // owner pointer is stored as it is and handed back by Owner.
    Body* CreateBody(const BodyDesc& desc) override {
        b2BodyDef def;
        def.type = ToBox2D(desc.type);
        def.position = V(desc.position);
        def.angle = desc.angle;
        def.linearDamping = desc.linearDamping;
        def.angularDamping = desc.angularDamping;
        def.fixedRotation = desc.fixedRotation;
        def.bullet = desc.bullet;
        def.gravityScale = desc.gravityScale;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(desc.owner);
        return H(_world.CreateBody(&def));
    }

    // Takes the body's shapes and joints with it, so EndContact and JointDestroyed callbacks can
    // run before this returns.
    void DestroyBody(Body* body) override { _world.DestroyBody(B(body)); }

    BodyType Type(const Body* body) const override {
        switch (B(body)->GetType()) {
        case b2_staticBody:
            return BodyType::Static;
        case b2_kinematicBody:
            return BodyType::Kinematic;
        case b2_dynamicBody:
            break;
        }
        return BodyType::Dynamic;
    }

    // A real change of type makes Box2D drop the body's contacts and recompute its mass from shape
    // densities, so a mass given by SetMass has to be set again.
    void SetType(Body* body, BodyType type) override { B(body)->SetType(ToBox2D(type)); }

    const void* Owner(const Body* body) const override {
        return reinterpret_cast<const void*>(const_cast<b2Body*>(B(body))->GetUserData().pointer);
    }

    glm::vec2 Position(const Body* body) const override { return V(B(body)->GetPosition()); }
    float Angle(const Body* body) const override { return B(body)->GetAngle(); }
    // This is a teleport: nothing between the old and new place is hit, and contacts catch up in
    // the next step.
    void SetTransform(Body* body, glm::vec2 position, float angle) override {
        B(body)->SetTransform(V(position), angle);
    }
    glm::vec2 LinearVelocity(const Body* body) const override { return V(B(body)->GetLinearVelocity()); }
    void SetLinearVelocity(Body* body, glm::vec2 velocity) override { B(body)->SetLinearVelocity(V(velocity)); }
    float AngularVelocity(const Body* body) const override { return B(body)->GetAngularVelocity(); }
    void SetAngularVelocity(Body* body, float velocity) override { B(body)->SetAngularVelocity(velocity); }
    bool IsAwake(const Body* body) const override { return B(body)->IsAwake(); }
    // Putting a body to sleep also clears its velocities and pending forces.
    void SetAwake(Body* body, bool awake) override { B(body)->SetAwake(awake); }
    bool IsBullet(const Body* body) const override { return B(body)->IsBullet(); }
    void SetBullet(Body* body, bool bullet) override { B(body)->SetBullet(bullet); }
    float GravityScale(const Body* body) const override { return B(body)->GetGravityScale(); }
    void SetGravityScale(Body* body, float scale) override { B(body)->SetGravityScale(scale); }
    void SetLinearDamping(Body* body, float damping) override { B(body)->SetLinearDamping(damping); }
    void SetAngularDamping(Body* body, float damping) override { B(body)->SetAngularDamping(damping); }
    void SetFixedRotation(Body* body, bool fixed) override { B(body)->SetFixedRotation(fixed); }

    // Overrides the mass while keeping the centre and the distribution the shapes give. If they
    // weigh 2 and 6 is asked for, the scale is 3 and the inertia triples. Adding a shape with
    // density, destroying one or changing fixed rotation recomputes the mass, so call this
    // afterwards.
    void SetMass(Body* handle, float mass) override {
        b2Body* body = B(handle);
        if (body->GetType() != b2_dynamicBody) {
            return;
        }
        // Starts from the shape densities again, so repeated calls do not build on an earlier
        // override.
        body->ResetMassData();
        b2MassData data;
        body->GetMassData(&data);
        if (data.mass > 0.f) {
            const float scale = mass / data.mass;
            data.I *= scale;
        } else {
            // No shapes yet: a unit disc of the body's mass.
            data.center.SetZero();
            // A disc's inertia is half its mass times its radius squared; with radius 0.5, a mass
            // of 4 gives 0.5.
            data.I = 0.5f * mass * 0.25f;
        }
        data.mass = mass;
        body->SetMassData(&data);
    }

    float Mass(const Body* body) const override { return B(body)->GetMass(); }

    // Box2D reports inertia about the body's origin, and the parallel axis term is taken off to
    // get it about the centre of mass. With inertia 20, mass 2 and a centre 3 away, 20 - 2 * 9
    // leaves 2.
    float RotationalInertia(const Body* handle) const override {
        const b2Body* body = B(handle);
        return body->GetInertia() - body->GetMass() * b2Dot(body->GetLocalCenter(), body->GetLocalCenter());
    }

    glm::vec2 WorldPoint(const Body* body, glm::vec2 local) const override {
        return V(B(body)->GetWorldPoint(V(local)));
    }
    glm::vec2 LocalPoint(const Body* body, glm::vec2 world) const override {
        return V(B(body)->GetLocalPoint(V(world)));
    }

    bool HasShapes(const Body* body) const override { return B(body)->GetFixtureList() != nullptr; }

    // Joins the boxes Box2D last stored for the shapes, which after a step cover both the start
    // and the end of the move. Without shapes the result is a box of no size at the body's
    // position.
    Box Bounds(const Body* handle) const override {
        const b2Body* body = B(handle);
        const b2Fixture* first = body->GetFixtureList();
        if (!first) {
            const glm::vec2 p = V(body->GetPosition());
            return {p, p};
        }
        b2AABB box = first->GetAABB(0);
        for (const b2Fixture* f = first; f; f = f->GetNext()) {
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                box.Combine(f->GetAABB(child));
            }
        }
        return {V(box.lowerBound), V(box.upperBound)};
    }

    // Includes pairs whose boxes overlap but whose shapes do not touch; the last field tells them
    // apart. The next edge is read after the visit, so the visitor must not destroy the contact it
    // is given.
    void EachContact(Body* body, FunctionRef<void(const ContactRef&)> visit) override {
        for (b2ContactEdge* edge = B(body)->GetContactList(); edge; edge = edge->next) {
            b2Contact* c = edge->contact;
            visit(ContactRef{H(c), H(c->GetFixtureA()), H(c->GetFixtureB()), H(edge->other), c->IsTouching()});
        }
    }

    // The visitor must not destroy the shape it receives, since the list is followed from that
    // shape afterwards.
    void EachShape(Body* body, FunctionRef<void(Shape*)> visit) override {
        for (b2Fixture* f = B(body)->GetFixtureList(); f; f = f->GetNext()) {
            visit(H(f));
        }
    }

    Shape* CreateCircle(Body* body, glm::vec2 center, float radius, const ShapeDesc& desc) override {
        b2CircleShape circle;
        circle.m_p = V(center);
        circle.m_radius = radius;
        return Add(body, circle, desc);
    }

    Shape* CreatePolygon(Body* body, const glm::vec2* points, int count, const ShapeDesc& desc) override {
        b2Vec2 vertices[b2_maxPolygonVertices];
        // Points beyond Box2D's limit are ignored. Set then builds the convex hull itself, so
        // winding does not matter, but it needs at least three distinct points.
        count = std::min(count, b2_maxPolygonVertices);
        for (int i = 0; i < count; ++i) {
            vertices[i] = V(points[i]);
        }
        b2PolygonShape polygon;
        polygon.Set(vertices, count);
        return Add(body, polygon, desc);
    }

    Shape* CreateBox(Body* body, glm::vec2 halfExtents, const ShapeDesc& desc) override {
        b2PolygonShape box;
        box.SetAsBox(halfExtents.x, halfExtents.y);
        return Add(body, box, desc);
    }

    Shape* CreateEdge(Body* body, glm::vec2 a, glm::vec2 b, float radius, const ShapeDesc& desc) override {
        b2EdgeShape edge;
        edge.SetTwoSided(V(a), V(b));
        // The radius comes on top of the usual polygon skin, so a radius of 0 still leaves the
        // edge its skin. Thickness and Reach read this sum back.
        edge.m_radius = b2_polygonRadius + radius;
        return Add(body, edge, desc);
    }

    void CreateCapsule(Body* body, glm::vec2 a, glm::vec2 b, float radius, const ShapeDesc& desc,
                       std::vector<Shape*>& made) override {
        // Round caps, and between them a sliver whose rounding reaches the same radius: it rests and
        // rolls like the caps, where a box would sit on its skin.
        for (const glm::vec2 end : {a, b}) {
            made.push_back(CreateCircle(body, end, radius, desc));
        }
        const b2Vec2 axis = V(b - a);
        const float length = axis.Length();
        // Ends this close would give a degenerate polygon, so the two caps stand alone and the
        // caller receives two shapes instead of three.
        if (length <= b2_linearSlop) {
            return;
        }
        b2PolygonShape polygon;
        polygon.SetAsBox(0.5f * length, b2_linearSlop, 0.5f * (V(a) + V(b)), std::atan2(axis.y, axis.x));
        // The core is one slop thick on each side, so its rounding makes up the rest: for radius
        // 0.2 and slop 0.005, 0.195 + 0.005 reaches 0.2. The radius must therefore exceed the
        // slop.
        polygon.m_radius = radius - b2_linearSlop;
        made.push_back(Add(body, polygon, desc));
    }

    void DestroyShape(Shape* shape) override { F(shape)->GetBody()->DestroyFixture(F(shape)); }

    void SetFilter(Shape* shape, const ShapeFilter& filter) override { F(shape)->SetFilterData(ToBox2D(filter)); }

    Body* BodyOf(const Shape* shape) const override { return H(const_cast<b2Fixture*>(F(shape))->GetBody()); }
    void* ColliderOf(const Shape* shape) const override {
        return reinterpret_cast<void*>(const_cast<b2Fixture*>(F(shape))->GetUserData().pointer);
    }
    bool IsSensor(const Shape* shape) const override { return F(shape)->IsSensor(); }

    // For a polygon, the distance from the centroid to the nearest side plus the rounding. A box
    // with half extents 1 and 0.5 gives 0.5 plus its skin.
    float Thickness(const Shape* handle) const override {
        const b2Shape* shape = F(handle)->GetShape();
        switch (shape->GetType()) {
        case b2Shape::e_circle:
            return shape->m_radius;
        case b2Shape::e_polygon: {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            float inner = std::numeric_limits<float>::max();
            for (int i = 0; i < polygon->m_count; ++i) {
                inner = std::min(inner,
                                 b2Dot(polygon->m_normals[i], polygon->m_vertices[i] - polygon->m_centroid));
            }
            return inner + polygon->m_radius;
        }
        default:
            return shape->m_radius; // edges and chains: their rounding
        }
    }

    // Farthest distance from the body's origin that a turn can sweep. Corners suffice for a
    // polygon because it is convex. A circle centred at (3, 4) gives 5 whatever its radius, and
    // chains give 0.
    float Reach(const Shape* handle) const override {
        const b2Shape* shape = F(handle)->GetShape();
        switch (shape->GetType()) {
        case b2Shape::e_circle: // spinning moves no part of a circle about its centre
            return static_cast<const b2CircleShape*>(shape)->m_p.Length();
        case b2Shape::e_polygon: {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            float reach = 0.f;
            for (int i = 0; i < polygon->m_count; ++i) {
                reach = std::max(reach, polygon->m_vertices[i].Length() + polygon->m_radius);
            }
            return reach;
        }
        case b2Shape::e_edge: {
            const auto* edge = static_cast<const b2EdgeShape*>(shape);
            return std::max(edge->m_vertex1.Length(), edge->m_vertex2.Length()) + edge->m_radius;
        }
        default:
            return 0.f;
        }
    }

    float Skin(const Shape* shape) const override {
        return F(shape)->GetShape()->GetType() == b2Shape::e_circle ? 0.f : b2_polygonRadius;
    }

    // Works on bounding boxes, so near neighbours wake too, as does the shape's own body. Useful
    // before a change that sleeping bodies would not notice by themselves.
    void WakeOverlapping(Shape* shape) override {
        struct Wake final : b2QueryCallback {
            bool ReportFixture(b2Fixture* fixture) override {
                fixture->GetBody()->SetAwake(true);
                return true;
            }
        } wake;
        const b2Fixture* fixture = F(shape);
        for (int i = 0; i < fixture->GetShape()->GetChildCount(); ++i) {
            _world.QueryAABB(&wake, fixture->GetAABB(i));
        }
    }

    Shape* ShapeA(const Contact* contact) const override {
        return H(const_cast<b2Contact*>(C(contact))->GetFixtureA());
    }

    // The normal points from shape A to shape B, and a negative separation is overlap. Entries
    // past pointCount are not filled here, and with no points the normal has no meaning, so check
    // the count first.
    Manifold WorldManifold(const Contact* handle) const override {
        b2Contact* contact = const_cast<b2Contact*>(C(handle));
        b2WorldManifold world;
        contact->GetWorldManifold(&world);
        Manifold m;
        m.normal = V(world.normal);
        m.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < m.pointCount; ++i) {
            m.points[i] = V(world.points[i]);
            m.separations[i] = world.separations[i];
        }
        return m;
    }

    Joint* CreatePin(Body* a, Body* b, glm::vec2 localA, glm::vec2 localB, void* owner) override {
        b2RevoluteJointDef def;
        def.bodyA = B(a);
        def.bodyB = B(b);
        def.localAnchorA = V(localA);
        def.localAnchorB = V(localB);
        // Takes the present relative angle as the joint's zero. The anchors should already meet in
        // the world, or the solver will pull the bodies together in the next step.
        def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
        def.collideConnected = false;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(owner);
        return H(_world.CreateJoint(&def));
    }

    // A mouse joint pulls b alone; the holder just gives the joint a second body and ends it when
    // destroyed. Box2D grabs b at the point that lies under the target now, so create it with the
    // target on the spot to be held.
    Joint* CreateSpring(Body* holder, Body* b, glm::vec2 target, float stiffness, float damping, float maxForce,
                        void* owner) override {
        b2MouseJointDef def;
        def.bodyA = B(holder);
        def.bodyB = B(b);
        def.target = V(target);
        def.stiffness = stiffness;
        def.damping = damping;
        def.maxForce = maxForce;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(owner);
        return H(_world.CreateJoint(&def));
    }

    bool IsSpring(const Joint* joint) const override { return J(joint)->GetType() == e_mouseJoint; }

    void SetSpringTarget(Joint* joint, glm::vec2 target) override {
        // The cast is unchecked, so the joint must come from CreateSpring. Moving the target wakes
        // the held body.
        static_cast<b2MouseJoint*>(J(joint))->SetTarget(V(target));
    }

    // Divides the impulse of the last solve by its duration, so pass the length of that substep,
    // not of the frame, and not zero: an impulse of 0.5 over 0.02 s is a force of 25.
    float ReactionForce(const Joint* joint, float stepSeconds) const override {
        return J(joint)->GetReactionForce(1.f / stepSeconds).Length();
    }

    // The joint listener is not told about this path, so the caller has to clear its own pointer.
    void DestroyJoint(Joint* joint) override { _world.DestroyJoint(J(joint)); }

private:
    // Shared end of the shape creators. Box2D clones the shape, which is why they can build it on
    // the stack, and a density above 0 makes it recompute the body's mass.
    Shape* Add(Body* body, const b2Shape& shape, const ShapeDesc& desc) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = desc.density;
        def.friction = desc.friction;
        def.restitution = desc.restitution;
        def.isSensor = desc.sensor;
        def.filter = ToBox2D(desc.filter);
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(desc.collider);
        return H(B(body)->CreateFixture(&def));
    }

    b2World _world;
    ContactRelay _contacts;
    JointRelay _joints;
    // Solver passes per Step, used until SetIterations replaces them.
    int _velocityIterations = 8;
    int _positionIterations = 3;
};

} // namespace

// The caller owns the backend, and every handle it gave out dies with it.
std::unique_ptr<Backend> MakeBox2DBackend(glm::vec2 gravity) { return std::make_unique<Box2DBackend>(gravity); }

} // namespace engine::physics
