#include "platform/physics/chipmunk/ChipmunkBackend.h"

#include "platform/physics/Physics.h"

#include <chipmunk/chipmunk.h>
// The private header gives the library's structs (an arbiter's contacts, a body's velocity inside its
// velocity update) and the calls below the public ones. It and the threaded space declare C functions
// without saying so; chipmunk.h, included first, is the only one to include anything else.
extern "C" {
#include <chipmunk/chipmunk_private.h>
#include <chipmunk/cpHastySpace.h>
}
#include <glm/geometric.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <limits>
#include <numbers>

// Chipmunk has neither Box2D's per-body damping and gravity scale, its friction and restitution mixing
// nor its rule that static and kinematic bodies never meet: this backend adds them, so that one set of
// game data plays the same on both. It also keeps its own list of each body's touching contacts, since
// the library threads only solid ones onto its bodies.

namespace engine::physics {
namespace {

// Box2D's defaults, which the game was tuned with.
constexpr double kRestitutionThreshold = 1.0; // m/s: slower approaches do not bounce
constexpr double kSleepTime = 0.5;            // s at rest before a group of bodies sleeps
constexpr double kIdleSpeed = 0.01;           // m/s
// Overlap left after a step at 50 steps a second: Box2D's position iterations push a landing coin out
// of a floor within a few steps, where Chipmunk's default leaves nine tenths a step.
constexpr double kOverlapKeptPerStep = 0.75;

struct ContactRecord;
struct JointRecord;

struct BodyData {
    const void* owner = nullptr;
    std::size_t slot = 0; // in the backend's body list
    float gravityScale = 1.f;
    float linearDamping = 0.f;
    float angularDamping = 0.f;
    float mass = 0.f; // the last SetMass; 0 until then
    bool bullet = false;
    bool fixedRotation = false;
    std::vector<cpShape*> shapes; // in the order they were made
    std::vector<ContactRecord*> contacts;
    std::vector<JointRecord*> joints;
};

struct ShapeData {
    void* collider = nullptr;
    float skin = 0.f;
    float thickness = 0.f;
    float reach = 0.f;
};

struct ContactRecord {
    cpArbiter* arbiter = nullptr;
    cpShape* a = nullptr;
    cpShape* b = nullptr;
};

struct JointRecord {
    cpConstraint* constraint = nullptr;
    cpBody* a = nullptr;      // a spring's holder: it goes when the holder goes
    cpBody* b = nullptr;
    cpBody* target = nullptr; // a spring's end in the world: a kinematic body of its own
    void* owner = nullptr;
};

cpBody* B(Body* body) { return reinterpret_cast<cpBody*>(body); }
const cpBody* B(const Body* body) { return reinterpret_cast<const cpBody*>(body); }
Body* H(cpBody* body) { return reinterpret_cast<Body*>(body); }
cpShape* S(Shape* shape) { return reinterpret_cast<cpShape*>(shape); }
const cpShape* S(const Shape* shape) { return reinterpret_cast<const cpShape*>(shape); }
Shape* H(cpShape* shape) { return reinterpret_cast<Shape*>(shape); }
JointRecord* J(Joint* joint) { return reinterpret_cast<JointRecord*>(joint); }
const JointRecord* J(const Joint* joint) { return reinterpret_cast<const JointRecord*>(joint); }
const ContactRecord* R(const Contact* contact) { return reinterpret_cast<const ContactRecord*>(contact); }

BodyData& Data(const cpBody* body) { return *static_cast<BodyData*>(body->userData); }
ShapeData& Data(const cpShape* shape) { return *static_cast<ShapeData*>(shape->userData); }

cpVect V(glm::vec2 v) { return cpv(v.x, v.y); }
glm::vec2 V(cpVect v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

bool Dynamic(const cpBody* body) { return cpBodyGetType(const_cast<cpBody*>(body)) == CP_BODY_TYPE_DYNAMIC; }

cpBodyType ToChipmunk(BodyType type) {
    switch (type) {
    case BodyType::Static:
        return CP_BODY_TYPE_STATIC;
    case BodyType::Kinematic:
        return CP_BODY_TYPE_KINEMATIC;
    case BodyType::Dynamic:
        break;
    }
    return CP_BODY_TYPE_DYNAMIC;
}

cpShapeFilter ToChipmunk(const ShapeFilter& filter) {
    return cpShapeFilterNew(static_cast<cpGroup>(filter.group), filter.category, filter.mask);
}

// As Box2D integrates: gravity scaled per body, then damping per body.
void UpdateVelocity(cpBody* body, cpVect gravity, cpFloat, cpFloat dt) {
    if (!Dynamic(body)) {
        return; // a kinematic body keeps the velocity it was given
    }
    const BodyData& d = Data(body);
    const cpVect accelerated =
        cpvadd(body->v, cpvmult(cpvadd(cpvmult(gravity, d.gravityScale), cpvmult(body->f, body->m_inv)), dt));
    body->v = cpvmult(accelerated, 1.0 / (1.0 + dt * d.linearDamping));
    body->w = (body->w + body->t * body->i_inv * dt) / (1.0 + dt * d.angularDamping);
    body->f = cpvzero;
    body->t = 0.0;
}

// Positions move after the velocities are solved, in Step, as Box2D moves them: a body given a velocity
// moves in the same step, and contacts are found where the bodies stand after the last one.
void KeepPosition(cpBody*, cpFloat) {}

float PolygonThickness(const cpShape* shape) {
    const int count = cpPolyShapeGetCount(shape);
    cpVect centroid = cpvzero;
    for (int i = 0; i < count; ++i) {
        centroid = cpvadd(centroid, cpPolyShapeGetVert(shape, i));
    }
    centroid = cpvmult(centroid, 1.0 / count);
    double inner = std::numeric_limits<double>::max();
    for (int i = 0; i < count; ++i) {
        const cpVect a = cpPolyShapeGetVert(shape, i);
        const cpVect b = cpPolyShapeGetVert(shape, (i + 1) % count);
        const cpVect normal = cpvnormalize(cpvrperp(cpvsub(b, a)));
        inner = std::min(inner, std::abs(cpvdot(normal, cpvsub(a, centroid))));
    }
    return static_cast<float>(inner + cpPolyShapeGetRadius(shape));
}

float PolygonReach(const cpShape* shape) {
    double reach = 0.0;
    for (int i = 0; i < cpPolyShapeGetCount(shape); ++i) {
        reach = std::max(reach, cpvlength(cpPolyShapeGetVert(shape, i)));
    }
    return static_cast<float>(reach + cpPolyShapeGetRadius(shape));
}

// A library built with its assertions on announces so on stdout when it makes its first space; stdout
// carries the game's level lines and the benchmarks' reports, so that first space is made with stdout
// pointed elsewhere.
cpSpace* NewSpace(bool threaded) {
    const auto make = [threaded] { return threaded ? cpHastySpaceNew() : cpSpaceNew(); };
    static bool made = false;
    if (made) {
        return make();
    }
    made = true;
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const bool redirected = saved >= 0 && sink >= 0 && dup2(sink, STDOUT_FILENO) >= 0;
    cpSpace* space = make();
    std::fflush(stdout);
    if (redirected) {
        dup2(saved, STDOUT_FILENO);
    }
    for (const int fd : {saved, sink}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    return space;
}

class ChipmunkBackend final : public Backend {
public:
    ChipmunkBackend(glm::vec2 gravity, int threads) : _threads(std::max(1, threads)) {
        _space = NewSpace(_threads > 1);
        if (_threads > 1) {
            cpHastySpaceSetThreads(_space, static_cast<unsigned long>(_threads));
        }
        cpSpaceSetGravity(_space, V(gravity));
        cpSpaceSetIterations(_space, 8);
        cpSpaceSetCollisionSlop(_space, kLinearSlop);
        cpSpaceSetCollisionBias(_space, std::pow(kOverlapKeptPerStep, 50.0));
        cpSpaceSetSleepTimeThreshold(_space, kSleepTime);
        cpSpaceSetIdleSpeedThreshold(_space, kIdleSpeed);
        cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(_space);
        handler->beginFunc = &ChipmunkBackend::OnBegin;
        handler->preSolveFunc = &ChipmunkBackend::OnPreSolve;
        handler->separateFunc = &ChipmunkBackend::OnSeparate;
        handler->userData = this;
    }

    ~ChipmunkBackend() override {
        _contactListener = nullptr;
        _jointListener = nullptr;
        // The space wakes its bodies as it goes, so they outlive it; then everything is plain memory.
        if (_threads > 1) {
            cpHastySpaceFree(_space);
        } else {
            cpSpaceFree(_space);
        }
        std::vector<JointRecord*> joints;
        std::vector<ContactRecord*> contacts;
        for (cpBody* body : _bodies) {
            const BodyData& d = Data(body);
            joints.insert(joints.end(), d.joints.begin(), d.joints.end());
            contacts.insert(contacts.end(), d.contacts.begin(), d.contacts.end());
        }
        // Each is listed by both its bodies.
        std::sort(joints.begin(), joints.end());
        joints.erase(std::unique(joints.begin(), joints.end()), joints.end());
        std::sort(contacts.begin(), contacts.end());
        contacts.erase(std::unique(contacts.begin(), contacts.end()), contacts.end());
        for (JointRecord* joint : joints) {
            FreeJoint(joint);
        }
        for (ContactRecord* contact : contacts) {
            delete contact;
        }
        for (cpBody* body : _bodies) {
            BodyData* d = &Data(body);
            for (cpShape* shape : d->shapes) {
                delete &Data(shape);
                cpShapeFree(shape);
            }
            delete d;
            cpBodyFree(body);
        }
    }

    ChipmunkBackend(const ChipmunkBackend&) = delete;
    ChipmunkBackend& operator=(const ChipmunkBackend&) = delete;

    PhysicsBackendKind Kind() const override { return PhysicsBackendKind::Chipmunk; }

    void SetListeners(ContactListener* contacts, JointListener* joints) override {
        _contactListener = contacts;
        _jointListener = joints;
    }

    void SetGravity(glm::vec2 gravity) override {
        cpSpaceSetGravity(_space, V(gravity));
        for (cpBody* body : _bodies) {
            cpBodyActivate(body);
        }
    }

    void SetIterations(int velocityIterations, int positionIterations) override {
        cpSpaceSetIterations(_space, velocityIterations);
        _positionIterations = positionIterations;
    }

    bool CanSweep() const override { return false; }
    void SetSweeping(bool) override {}

    void Step(float seconds) override {
        const auto start = std::chrono::steady_clock::now();
        if (_threads > 1) {
            cpHastySpaceStep(_space, seconds);
        } else {
            cpSpaceStep(_space, seconds);
        }
        const cpArray* awake = _space->dynamicBodies;
        for (int i = 0; i < awake->num; ++i) {
            cpBodyUpdatePosition(static_cast<cpBody*>(awake->arr[i]), seconds);
        }
        for (int i = 0; i < _positionIterations; ++i) {
            for (JointRecord* pin : _pins) {
                Project(*pin);
            }
        }
        _lastStep = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    void AddProfile(PhysicsProfile& profile, bool) const override { profile.step += _lastStep; }

    int BodyCount() const override { return static_cast<int>(_bodies.size()); }

    void QueryBox(const Box& box, FunctionRef<void(Shape*)> visit) override {
        cpSpaceBBQuery(
            _space, cpBBNew(box.lower.x, box.lower.y, box.upper.x, box.upper.y), CP_SHAPE_FILTER_ALL,
            [](cpShape* shape, void* data) { (*static_cast<FunctionRef<void(Shape*)>*>(data))(H(shape)); }, &visit);
    }

    Body* CreateBody(const BodyDesc& desc) override {
        cpBody* body = nullptr;
        switch (desc.type) {
        case BodyType::Static:
            body = cpBodyNewStatic();
            break;
        case BodyType::Kinematic:
            body = cpBodyNewKinematic();
            break;
        case BodyType::Dynamic:
            body = cpBodyNew(0.0, 0.0);
            break;
        }
        auto* d = new BodyData;
        d->owner = desc.owner;
        d->gravityScale = desc.gravityScale;
        d->linearDamping = desc.linearDamping;
        d->angularDamping = desc.angularDamping;
        d->bullet = desc.bullet;
        d->fixedRotation = desc.fixedRotation;
        d->slot = _bodies.size();
        cpBodySetUserData(body, d);
        cpBodySetVelocityUpdateFunc(body, &UpdateVelocity);
        cpBodySetPositionUpdateFunc(body, &KeepPosition);
        cpBodySetAngle(body, desc.angle);
        cpBodySetPosition(body, V(desc.position));
        cpSpaceAddBody(_space, body);
        _bodies.push_back(body);
        return H(body);
    }

    void DestroyBody(Body* handle) override {
        cpBody* body = B(handle);
        BodyData* d = &Data(body);
        for (JointRecord* joint : std::vector<JointRecord*>(d->joints)) {
            if (joint->owner && _jointListener) {
                _jointListener->JointDestroyed(reinterpret_cast<Joint*>(joint), joint->owner);
            }
            DestroyJoint(reinterpret_cast<Joint*>(joint));
        }
        for (cpShape* shape : std::vector<cpShape*>(d->shapes)) {
            DestroyShape(H(shape));
        }
        cpSpaceRemoveBody(_space, body);
        const std::size_t slot = d->slot;
        if (slot + 1 != _bodies.size()) {
            _bodies[slot] = _bodies.back();
            Data(_bodies[slot]).slot = slot;
        }
        _bodies.pop_back();
        delete d;
        cpBodyFree(body);
    }

    BodyType Type(const Body* body) const override {
        switch (cpBodyGetType(const_cast<cpBody*>(B(body)))) {
        case CP_BODY_TYPE_STATIC:
            return BodyType::Static;
        case CP_BODY_TYPE_KINEMATIC:
            return BodyType::Kinematic;
        case CP_BODY_TYPE_DYNAMIC:
            break;
        }
        return BodyType::Dynamic;
    }

    void SetType(Body* handle, BodyType type) override {
        cpBody* body = B(handle);
        if (cpBodyGetType(body) == ToChipmunk(type)) {
            return;
        }
        // Awake first: Chipmunk changes a sleeping body's type without moving its shapes out of the
        // sleeping ones, where static shapes never meet them.
        if (Dynamic(body)) {
            cpBodyActivate(body);
        }
        // As if its shapes were made anew: every contact ends, and meets the rules of its new type.
        for (cpShape* shape : Data(body).shapes) {
            cpSpaceFilterArbiters(_space, body, shape);
        }
        cpBodySetType(body, ToChipmunk(type));
        if (type == BodyType::Dynamic) {
            ApplyMass(body);
        }
    }

    const void* Owner(const Body* body) const override { return Data(B(body)).owner; }

    glm::vec2 Position(const Body* body) const override { return V(cpBodyGetPosition(B(body))); }
    float Angle(const Body* body) const override { return static_cast<float>(cpBodyGetAngle(B(body))); }

    void SetTransform(Body* handle, glm::vec2 position, float angle) override {
        cpBody* body = B(handle);
        cpBodySetAngle(body, angle); // first: a turn keeps the centre of mass where it is
        cpBodySetPosition(body, V(position));
        cpSpaceReindexShapesForBody(_space, body);
    }

    glm::vec2 LinearVelocity(const Body* body) const override { return V(cpBodyGetVelocity(B(body))); }

    void SetLinearVelocity(Body* handle, glm::vec2 velocity) override {
        cpBody* body = B(handle);
        if (cpBodyGetType(body) != CP_BODY_TYPE_STATIC) {
            cpBodySetVelocity(body, V(velocity));
        }
    }

    float AngularVelocity(const Body* body) const override {
        return static_cast<float>(cpBodyGetAngularVelocity(B(body)));
    }

    void SetAngularVelocity(Body* handle, float velocity) override {
        cpBody* body = B(handle);
        if (cpBodyGetType(body) != CP_BODY_TYPE_STATIC && !(Dynamic(body) && Data(body).fixedRotation)) {
            cpBodySetAngularVelocity(body, velocity);
        }
    }

    bool IsAwake(const Body* body) const override { return !cpBodyIsSleeping(B(body)); }

    void SetAwake(Body* handle, bool awake) override {
        cpBody* body = B(handle);
        if (!Dynamic(body)) {
            return;
        }
        if (awake) {
            cpBodyActivate(body);
        } else if (!cpBodyIsSleeping(body)) {
            cpBodySleep(body);
        }
    }

    bool IsBullet(const Body* body) const override { return Data(B(body)).bullet; }
    void SetBullet(Body* body, bool bullet) override { Data(B(body)).bullet = bullet; }
    float GravityScale(const Body* body) const override { return Data(B(body)).gravityScale; }
    void SetGravityScale(Body* body, float scale) override { Data(B(body)).gravityScale = scale; }
    void SetLinearDamping(Body* body, float damping) override { Data(B(body)).linearDamping = damping; }
    void SetAngularDamping(Body* body, float damping) override { Data(B(body)).angularDamping = damping; }

    void SetFixedRotation(Body* handle, bool fixed) override {
        cpBody* body = B(handle);
        BodyData& d = Data(body);
        if (d.fixedRotation == fixed) {
            return;
        }
        d.fixedRotation = fixed;
        if (Dynamic(body)) {
            cpBodySetAngularVelocity(body, 0.0);
            ApplyMass(body);
        }
    }

    void SetMass(Body* handle, float mass) override {
        cpBody* body = B(handle);
        if (!Dynamic(body)) {
            return;
        }
        Data(body).mass = mass;
        ApplyMass(body);
    }

    float Mass(const Body* body) const override {
        return Dynamic(B(body)) ? static_cast<float>(cpBodyGetMass(B(body))) : 0.f;
    }

    float RotationalInertia(const Body* handle) const override {
        const cpBody* body = B(handle);
        if (!Dynamic(body) || Data(body).fixedRotation) {
            return 0.f;
        }
        return static_cast<float>(cpBodyGetMoment(body));
    }

    glm::vec2 WorldPoint(const Body* body, glm::vec2 local) const override {
        return V(cpBodyLocalToWorld(B(body), V(local)));
    }
    glm::vec2 LocalPoint(const Body* body, glm::vec2 world) const override {
        return V(cpBodyWorldToLocal(B(body), V(world)));
    }

    bool HasShapes(const Body* body) const override { return !Data(B(body)).shapes.empty(); }

    Box Bounds(const Body* handle) const override {
        const cpBody* body = B(handle);
        const auto& shapes = Data(body).shapes;
        if (shapes.empty()) {
            const glm::vec2 p = V(cpBodyGetPosition(body));
            return {p, p};
        }
        cpBB box = cpShapeGetBB(shapes.front());
        for (const cpShape* shape : shapes) {
            box = cpBBMerge(box, cpShapeGetBB(shape));
        }
        return {glm::vec2(box.l, box.b), glm::vec2(box.r, box.t)};
    }

    void EachContact(Body* handle, FunctionRef<void(const ContactRef&)> visit) override {
        cpBody* body = B(handle);
        const auto& contacts = Data(body).contacts;
        for (std::size_t i = 0; i < contacts.size(); ++i) {
            ContactRecord* c = contacts[i];
            cpBody* a = cpShapeGetBody(c->a);
            visit(ContactRef{reinterpret_cast<Contact*>(c), H(c->a), H(c->b),
                             H(a == body ? cpShapeGetBody(c->b) : a), true});
        }
    }

    void EachShape(Body* body, FunctionRef<void(Shape*)> visit) override {
        for (cpShape* shape : std::vector<cpShape*>(Data(B(body)).shapes)) {
            visit(H(shape));
        }
    }

    Shape* CreateCircle(Body* body, glm::vec2 center, float radius, const ShapeDesc& desc) override {
        cpShape* shape = cpCircleShapeNew(B(body), radius, V(center));
        const double area = std::numbers::pi * radius * radius;
        return Add(shape, desc, area, 0.f, radius, glm::length(center));
    }

    // Polygons carry their skin as a larger outline rather than Chipmunk's rounding, which 7.0.3 measures
    // the wrong way round against circles (a coin sinks two roundings into a box).
    Shape* CreatePolygon(Body* body, const glm::vec2* points, int count, const ShapeDesc& desc) override {
        count = std::min(count, 8);
        std::vector<cpVect> hull(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            hull[static_cast<std::size_t>(i)] = V(points[i]);
        }
        double area = 0.0;
        for (int i = 0; i < count; ++i) {
            area += cpvcross(hull[static_cast<std::size_t>(i)], hull[static_cast<std::size_t>((i + 1) % count)]);
        }
        if (area < 0.0) {
            std::reverse(hull.begin(), hull.end());
        }
        // Each corner moves out along its bisector so that every side moves out by the skin.
        cpVect grown[8];
        for (int i = 0; i < count; ++i) {
            const cpVect prev = hull[static_cast<std::size_t>((i + count - 1) % count)];
            const cpVect here = hull[static_cast<std::size_t>(i)];
            const cpVect next = hull[static_cast<std::size_t>((i + 1) % count)];
            const cpVect n1 = cpvnormalize(cpvrperp(cpvsub(here, prev)));
            const cpVect n2 = cpvnormalize(cpvrperp(cpvsub(next, here)));
            grown[i] = cpvadd(here, cpvmult(cpvadd(n1, n2), kPolygonSkin / (1.0 + cpvdot(n1, n2))));
        }
        cpShape* shape = cpPolyShapeNew(B(body), count, grown, cpTransformIdentity, 0.0);
        return Add(shape, desc, 0.5 * std::abs(area), kPolygonSkin, PolygonThickness(shape), PolygonReach(shape));
    }

    Shape* CreateBox(Body* body, glm::vec2 halfExtents, const ShapeDesc& desc) override {
        const glm::vec2 h = halfExtents + glm::vec2(kPolygonSkin);
        cpShape* shape = cpBoxShapeNew(B(body), 2.0 * h.x, 2.0 * h.y, 0.0);
        return Add(shape, desc, 4.0 * halfExtents.x * halfExtents.y, kPolygonSkin, std::min(h.x, h.y),
                   PolygonReach(shape));
    }

    Shape* CreateEdge(Body* body, glm::vec2 a, glm::vec2 b, float radius, const ShapeDesc& desc) override {
        const float rounding = kPolygonSkin + radius;
        cpShape* shape = cpSegmentShapeNew(B(body), V(a), V(b), rounding);
        // Edges weigh nothing, as in Box2D.
        return Add(shape, desc, 0.0, kPolygonSkin, rounding,
                   std::max(glm::length(a), glm::length(b)) + rounding);
    }

    void CreateCapsule(Body* body, glm::vec2 a, glm::vec2 b, float radius, const ShapeDesc& desc,
                       std::vector<Shape*>& made) override {
        cpShape* shape = cpSegmentShapeNew(B(body), V(a), V(b), radius);
        const double area = std::numbers::pi * radius * radius + 2.0 * radius * glm::length(b - a);
        made.push_back(Add(shape, desc, area, 0.f, radius, std::max(glm::length(a), glm::length(b)) + radius));
    }

    void DestroyShape(Shape* handle) override {
        cpShape* shape = S(handle);
        cpBody* body = cpShapeGetBody(shape);
        cpSpaceRemoveShape(_space, shape); // ends its contacts
        std::erase(Data(body).shapes, shape);
        delete &Data(shape);
        cpShapeFree(shape);
        if (Dynamic(body)) {
            ApplyMass(body);
        }
    }

    void SetFilter(Shape* shape, const ShapeFilter& filter) override { cpShapeSetFilter(S(shape), ToChipmunk(filter)); }

    Body* BodyOf(const Shape* shape) const override { return H(BodyOfShape(S(shape))); }
    void* ColliderOf(const Shape* shape) const override { return Data(S(shape)).collider; }
    bool IsSensor(const Shape* shape) const override { return cpShapeGetSensor(S(shape)); }
    float Thickness(const Shape* shape) const override { return Data(S(shape)).thickness; }
    float Reach(const Shape* shape) const override { return Data(S(shape)).reach; }
    float Skin(const Shape* shape) const override { return Data(S(shape)).skin; }

    void WakeOverlapping(Shape* shape) override {
        cpSpaceBBQuery(
            _space, cpShapeGetBB(S(shape)), CP_SHAPE_FILTER_ALL,
            [](cpShape* other, void*) { cpBodyActivate(cpShapeGetBody(other)); }, nullptr);
    }

    Shape* ShapeA(const Contact* contact) const override {
        // The arbiter may have turned the pair round since it began.
        return H(const_cast<cpShape*>(R(contact)->arbiter->a));
    }

    Manifold WorldManifold(const Contact* contact) const override {
        const cpArbiter* arb = R(contact)->arbiter;
        Manifold m;
        m.normal = V(arb->n);
        m.pointCount = std::min(arb->count, 2);
        for (int i = 0; i < m.pointCount; ++i) {
            const cpContact& c = arb->contacts[i];
            const cpVect pa = cpvadd(arb->body_a->p, c.r1);
            const cpVect pb = cpvadd(arb->body_b->p, c.r2);
            m.points[i] = V(cpvlerp(pa, pb, 0.5));
            m.separations[i] = static_cast<float>(cpvdot(cpvsub(pb, pa), arb->n));
        }
        return m;
    }

    Joint* CreatePin(Body* a, Body* b, glm::vec2 localA, glm::vec2 localB, void* owner) override {
        cpConstraint* pin = cpPivotJointNew2(B(a), B(b), V(localA), V(localB));
        cpConstraintSetCollideBodies(pin, cpFalse);
        // Pulled together as fast as overlaps are pushed apart; Chipmunk's default lets a chain stretch.
        // Its velocity holds the pieces together without pushing them (that would add energy to a chain);
        // what drifts apart is put back after the step, as Box2D's position iterations do.
        cpConstraintSetMaxBias(pin, 0.0);
        return AddJoint(pin, B(a), B(b), nullptr, owner);
    }

    Joint* CreateSpring(Body* holder, Body* b, glm::vec2 target, float stiffness, float damping, float,
                        void* owner) override {
        cpBody* end = cpBodyNewKinematic();
        cpBodySetPositionUpdateFunc(end, &KeepPosition);
        cpBodySetPosition(end, V(target));
        cpSpaceAddBody(_space, end);
        cpConstraint* spring = cpDampedSpringNew(end, B(b), cpvzero, cpBodyWorldToLocal(B(b), V(target)), 0.0,
                                                 stiffness, damping);
        cpConstraintSetCollideBodies(spring, cpFalse);
        return AddJoint(spring, B(holder), B(b), end, owner);
    }

    bool IsSpring(const Joint* joint) const override { return J(joint)->target != nullptr; }

    void SetSpringTarget(Joint* joint, glm::vec2 target) override {
        if (cpBody* end = J(joint)->target) {
            cpBodySetPosition(end, V(target));
        }
    }

    float ReactionForce(const Joint* joint, float stepSeconds) const override {
        return static_cast<float>(std::abs(cpConstraintGetImpulse(J(joint)->constraint)) / stepSeconds);
    }

    void DestroyJoint(Joint* handle) override {
        JointRecord* joint = J(handle);
        cpSpaceRemoveConstraint(_space, joint->constraint);
        if (joint->target) {
            cpSpaceRemoveBody(_space, joint->target);
        }
        if (!joint->target) {
            std::erase(_pins, joint);
        }
        std::erase(Data(joint->a).joints, joint);
        if (joint->b != joint->a) {
            std::erase(Data(joint->b).joints, joint);
        }
        FreeJoint(joint);
    }

private:
    static cpBody* BodyOfShape(const cpShape* shape) { return cpShapeGetBody(shape); }

    Shape* Add(cpShape* shape, const ShapeDesc& desc, double area, float skin, float thickness, float reach) {
        auto* d = new ShapeData;
        d->collider = desc.collider;
        d->skin = skin;
        d->thickness = thickness;
        d->reach = reach;
        cpShapeSetUserData(shape, d);
        // The square roots multiply to the square root of the product, as Box2D mixes friction.
        cpShapeSetFriction(shape, std::sqrt(std::max(desc.friction, 0.f)));
        // Kept on the shape, where the pair's own is set from it before it is solved.
        cpShapeSetElasticity(shape, desc.restitution);
        cpShapeSetSensor(shape, desc.sensor);
        cpShapeSetFilter(shape, ToChipmunk(desc.filter));
        // The mass of the outline without its rounding, as Box2D weighs it.
        if (desc.density > 0.f && area > 0.0) {
            cpShapeSetMass(shape, desc.density * area);
        }
        cpBody* body = cpShapeGetBody(shape);
        Data(body).shapes.push_back(shape);
        cpSpaceAddShape(_space, shape);
        return H(shape);
    }

    // The shapes' mass scaled to the body's own, its centre and inertia from the shapes (none: a unit
    // disc); a body that may not turn gets an infinite moment.
    void ApplyMass(cpBody* body) {
        BodyData& d = Data(body);
        cpBodyAccumulateMassFromShapes(body);
        const double shapesMass = body->m;
        const double mass = d.mass > 0.f ? d.mass : (shapesMass > 0.0 ? shapesMass : 1.0);
        double moment = 0.0;
        if (shapesMass > 0.0) {
            moment = body->i * mass / shapesMass;
        } else {
            const cpVect position = cpBodyGetPosition(body);
            cpBodySetCenterOfGravity(body, cpvzero);
            cpBodySetPosition(body, position);
            moment = 0.5 * mass * 0.25;
        }
        cpBodySetMass(body, mass);
        cpBodySetMoment(body, d.fixedRotation ? INFINITY : moment);
    }

    // Moves the two bodies of a pin so that its anchors meet, each by its share of the inverse mass, as
    // Box2D's revolute joint solves its position.
    static void Project(const JointRecord& pin) {
        cpBody* a = pin.a;
        cpBody* b = pin.b;
        if (cpBodyIsSleeping(a) && cpBodyIsSleeping(b)) {
            return;
        }
        const auto* joint = reinterpret_cast<const cpPivotJoint*>(pin.constraint);
        const cpVect rA = cpTransformVect(a->transform, cpvsub(joint->anchorA, a->cog));
        const cpVect rB = cpTransformVect(b->transform, cpvsub(joint->anchorB, b->cog));
        const cpVect error = cpvsub(cpvadd(b->p, rB), cpvadd(a->p, rA));
        const double mA = a->m_inv;
        const double mB = b->m_inv;
        const double iA = a->i_inv;
        const double iB = b->i_inv;
        const double k11 = mA + mB + iA * rA.y * rA.y + iB * rB.y * rB.y;
        const double k12 = -iA * rA.x * rA.y - iB * rB.x * rB.y;
        const double k22 = mA + mB + iA * rA.x * rA.x + iB * rB.x * rB.x;
        double det = k11 * k22 - k12 * k12;
        if (det == 0.0) {
            return;
        }
        det = 1.0 / det;
        const cpVect impulse = cpv(-det * (k22 * error.x - k12 * error.y), -det * (k11 * error.y - k12 * error.x));
        Place(a, cpvsub(a->p, cpvmult(impulse, mA)), a->a - iA * cpvcross(rA, impulse));
        Place(b, cpvadd(b->p, cpvmult(impulse, mB)), b->a + iB * cpvcross(rB, impulse));
    }

    // Sets a body's centre of mass and angle in place, as the library's own integration does.
    static void Place(cpBody* body, cpVect centre, double angle) {
        if (!Dynamic(body)) {
            return;
        }
        body->p = centre;
        body->a = angle;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        body->transform = cpTransformNewTranspose(c, -s, centre.x - (body->cog.x * c - body->cog.y * s), s, c,
                                                  centre.y - (body->cog.x * s + body->cog.y * c));
    }

    Joint* AddJoint(cpConstraint* constraint, cpBody* a, cpBody* b, cpBody* target, void* owner) {
        auto* joint = new JointRecord{constraint, a, b, target, owner};
        if (!target) {
            _pins.push_back(joint);
        }
        cpConstraintSetUserData(constraint, joint);
        cpSpaceAddConstraint(_space, constraint);
        Data(a).joints.push_back(joint);
        if (b != a) {
            Data(b).joints.push_back(joint);
        }
        return reinterpret_cast<Joint*>(joint);
    }

    static void FreeJoint(JointRecord* joint) {
        cpConstraintFree(joint->constraint);
        if (joint->target) {
            cpBodyFree(joint->target);
        }
        delete joint;
    }

    static cpBool OnBegin(cpArbiter* arb, cpSpace*, cpDataPointer data) {
        // Static and kinematic bodies never meet, also not through sensors.
        if (!Dynamic(arb->body_a) && !Dynamic(arb->body_b)) {
            return cpFalse;
        }
        static_cast<ChipmunkBackend*>(data)->Began(arb);
        return cpTrue;
    }

    static cpBool OnPreSolve(cpArbiter* arb, cpSpace*, cpDataPointer) {
        // The larger restitution of the two, and only for approaches fast enough to bounce.
        const double e = std::max(arb->a->e, arb->b->e);
        arb->e = 0.0;
        if (e > 0.0) {
            for (int i = 0; i < arb->count; ++i) {
                const cpContact& c = arb->contacts[i];
                if (normal_relative_velocity(arb->body_a, arb->body_b, c.r1, c.r2, arb->n) < -kRestitutionThreshold) {
                    arb->e = e;
                    break;
                }
            }
        }
        return cpTrue;
    }

    static void OnSeparate(cpArbiter* arb, cpSpace*, cpDataPointer data) {
        if (auto* contact = static_cast<ContactRecord*>(cpArbiterGetUserData(arb))) {
            cpArbiterSetUserData(arb, nullptr);
            static_cast<ChipmunkBackend*>(data)->Ended(contact);
        }
    }

    void Began(cpArbiter* arb) {
        if (cpArbiterGetUserData(arb)) {
            return;
        }
        auto* contact = new ContactRecord{arb, const_cast<cpShape*>(arb->a), const_cast<cpShape*>(arb->b)};
        cpArbiterSetUserData(arb, contact);
        cpBody* a = cpShapeGetBody(contact->a);
        cpBody* b = cpShapeGetBody(contact->b);
        Data(a).contacts.push_back(contact);
        if (b != a) {
            Data(b).contacts.push_back(contact);
        }
        if (_contactListener) {
            _contactListener->BeginContact(reinterpret_cast<Contact*>(contact), H(contact->a), H(contact->b));
        }
    }

    void Ended(ContactRecord* contact) {
        cpBody* a = cpShapeGetBody(contact->a);
        cpBody* b = cpShapeGetBody(contact->b);
        std::erase(Data(a).contacts, contact);
        if (b != a) {
            std::erase(Data(b).contacts, contact);
        }
        if (_contactListener) {
            _contactListener->EndContact(reinterpret_cast<Contact*>(contact), H(contact->a), H(contact->b));
        }
        delete contact;
    }

    cpSpace* _space = nullptr;
    int _threads = 1;
    int _positionIterations = 3;
    std::vector<cpBody*> _bodies;
    std::vector<JointRecord*> _pins; // in the order they were made
    ContactListener* _contactListener = nullptr;
    JointListener* _jointListener = nullptr;
    float _lastStep = 0.f;
};

} // namespace

std::unique_ptr<Backend> MakeChipmunkBackend(glm::vec2 gravity, int threads) {
    return std::make_unique<ChipmunkBackend>(gravity, threads);
}

} // namespace engine::physics
