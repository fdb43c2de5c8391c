#pragma once

// Engine-internal: the seam between the physics components and the library that simulates them. The
// components (PhysicsWorld, Rigidbody, the colliders, Rope) speak only this; each library has one
// implementation under platform/physics/<library>. No game code sees it.

#include "platform/physics/FunctionRef.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

enum class PhysicsBackendKind : std::uint8_t;

// Milliseconds spent by the solver in the last fixed step, summed over its substeps. A backend fills
// what its library measures; the rest stays 0.
struct PhysicsProfile {
    float step = 0.f;
    float collide = 0.f;
    float solve = 0.f;
    float solveInit = 0.f;
    float solveVelocity = 0.f;
    float solvePosition = 0.f;
    float broadphase = 0.f;
    float solveTOI = 0.f;
};

namespace physics {

// Handles: each backend hands out its library's own objects under these names; null is none. A handle
// is valid from its creation until it is destroyed, or (bodies' joints) until its body goes.
struct Body;
struct Shape;
struct Joint;
struct Contact;

// Distances the solvers are tuned to, the same for every backend so that a shape both accept is the
// same shape.
inline constexpr float kLinearSlop = 0.005f;
// The rounding polygons and edges carry beyond their outline; contacts are measured to it.
inline constexpr float kPolygonSkin = 2.f * kLinearSlop;
// The most a body may move and turn in one (sub)step; Box2D clamps anything faster.
inline constexpr float kMaxStepMove = 2.f;
inline constexpr float kMaxStepTurn = 0.5f * 3.14159265359f;

enum class BodyType : std::uint8_t { Static, Kinematic, Dynamic };

struct BodyDesc {
    BodyType type = BodyType::Static;
    glm::vec2 position{0.f};
    float angle = 0.f;
    float linearDamping = 0.f;
    float angularDamping = 0.f;
    bool fixedRotation = false;
    bool bullet = false;
    float gravityScale = 1.f;
    const void* owner = nullptr; // the component the body stands for
};

struct ShapeFilter {
    std::uint16_t category = 1;
    std::uint16_t mask = 0xFFFF;
    int group = 0; // shapes of one nonzero group never collide with each other
};

struct ShapeDesc {
    float density = 1.f; // the body's mass follows its shapes' until SetMass
    float friction = 0.2f;    // mixed as the square root of the product of both sides'
    float restitution = 0.f;  // mixed as the larger of both sides'
    bool sensor = false;
    ShapeFilter filter;
    void* collider = nullptr; // the Collider the shape belongs to; null for shapes of step participants
};

// A contact's geometry in world space.
struct Manifold {
    glm::vec2 normal{0.f}; // from the contact's shape A towards B
    int pointCount = 0;
    glm::vec2 points[2]{};
    float separations[2]{}; // to the shapes' skins; negative while they overlap
};

struct Box {
    glm::vec2 lower{0.f};
    glm::vec2 upper{0.f};
};

// One contact of a body, seen from it.
struct ContactRef {
    Contact* contact;
    Shape* a;
    Shape* b;
    Body* other;
    bool touching;
};

// Told of every pair of shapes that starts or stops touching (sensors: overlapping), during a step or
// when a shape, a body or its type goes. Never a pair of two bodies that are both static or kinematic.
class ContactListener {
public:
    virtual void BeginContact(Contact* contact, Shape* a, Shape* b) = 0;
    virtual void EndContact(Contact* contact, Shape* a, Shape* b) = 0;

protected:
    ~ContactListener() = default;
};

// Told of a joint with an owner that goes because one of its bodies did.
class JointListener {
public:
    virtual void JointDestroyed(Joint* joint, void* owner) = 0;

protected:
    ~JointListener() = default;
};

// One simulated world. Not thread-safe; nothing may be created or destroyed from inside a listener.
class Backend {
public:
    virtual ~Backend() = default;

    virtual PhysicsBackendKind Kind() const = 0;
    virtual void SetListeners(ContactListener* contacts, JointListener* joints) = 0;

    // World. A gravity change wakes every body that moves.
    virtual void SetGravity(glm::vec2 gravity) = 0;
    virtual void SetIterations(int velocityIterations, int positionIterations) = 0;
    // Whether the library can sweep moving bodies against walls within a step; without, only substeps
    // keep them out.
    virtual bool CanSweep() const = 0;
    virtual void SetSweeping(bool sweep) = 0;
    virtual void Step(float seconds) = 0;
    // Adds what the last Step measured.
    virtual void AddProfile(PhysicsProfile& profile, bool swept) const = 0;
    virtual int BodyCount() const = 0;
    // Every shape whose bounds may overlap the box (a little more, never less).
    virtual void QueryBox(const Box& box, FunctionRef<void(Shape*)> visit) = 0;

    // Bodies.
    virtual Body* CreateBody(const BodyDesc& desc) = 0;
    // Its shapes and joints go with it.
    virtual void DestroyBody(Body* body) = 0;
    virtual BodyType Type(const Body* body) const = 0;
    // Ends the body's contacts, as its shapes are seen anew.
    virtual void SetType(Body* body, BodyType type) = 0;
    virtual const void* Owner(const Body* body) const = 0;
    virtual glm::vec2 Position(const Body* body) const = 0;
    virtual float Angle(const Body* body) const = 0;
    virtual void SetTransform(Body* body, glm::vec2 position, float angle) = 0;
    virtual glm::vec2 LinearVelocity(const Body* body) const = 0;
    virtual void SetLinearVelocity(Body* body, glm::vec2 velocity) = 0;
    virtual float AngularVelocity(const Body* body) const = 0;
    virtual void SetAngularVelocity(Body* body, float velocity) = 0;
    virtual bool IsAwake(const Body* body) const = 0;
    virtual void SetAwake(Body* body, bool awake) = 0;
    virtual bool IsBullet(const Body* body) const = 0;
    virtual void SetBullet(Body* body, bool bullet) = 0;
    virtual float GravityScale(const Body* body) const = 0;
    virtual void SetGravityScale(Body* body, float scale) = 0;
    virtual void SetLinearDamping(Body* body, float damping) = 0;
    virtual void SetAngularDamping(Body* body, float damping) = 0;
    virtual void SetFixedRotation(Body* body, bool fixed) = 0;
    // A dynamic body takes this mass with the inertia its shapes give at it (none: a unit disc).
    virtual void SetMass(Body* body, float mass) = 0;
    virtual float Mass(const Body* body) const = 0;
    // About the centre of mass.
    virtual float RotationalInertia(const Body* body) const = 0;
    virtual glm::vec2 WorldPoint(const Body* body, glm::vec2 local) const = 0;
    virtual glm::vec2 LocalPoint(const Body* body, glm::vec2 world) const = 0;
    virtual bool HasShapes(const Body* body) const = 0;
    // The bounds of all its shapes.
    virtual Box Bounds(const Body* body) const = 0;
    virtual void EachContact(Body* body, FunctionRef<void(const ContactRef&)> visit) = 0;
    virtual void EachShape(Body* body, FunctionRef<void(Shape*)> visit) = 0;

    // Shapes, in body coordinates.
    virtual Shape* CreateCircle(Body* body, glm::vec2 center, float radius, const ShapeDesc& desc) = 0;
    // Convex, counter-clockwise, at most 8 points; rounded by kPolygonSkin.
    virtual Shape* CreatePolygon(Body* body, const glm::vec2* points, int count, const ShapeDesc& desc) = 0;
    virtual Shape* CreateBox(Body* body, glm::vec2 halfExtents, const ShapeDesc& desc) = 0;
    // A two-sided segment rounded by kPolygonSkin plus radius.
    virtual Shape* CreateEdge(Body* body, glm::vec2 a, glm::vec2 b, float radius, const ShapeDesc& desc) = 0;
    // Every point within radius of the segment; one shape or more.
    virtual void CreateCapsule(Body* body, glm::vec2 a, glm::vec2 b, float radius, const ShapeDesc& desc,
                               std::vector<Shape*>& made) = 0;
    virtual void DestroyShape(Shape* shape) = 0;
    virtual void SetFilter(Shape* shape, const ShapeFilter& filter) = 0;
    virtual Body* BodyOf(const Shape* shape) const = 0;
    virtual void* ColliderOf(const Shape* shape) const = 0;
    virtual bool IsSensor(const Shape* shape) const = 0;
    // Half its narrowest cross-section, rounding included.
    virtual float Thickness(const Shape* shape) const = 0;
    // How far from the body's origin its outline reaches when the body turns (circles: their centre).
    virtual float Reach(const Shape* shape) const = 0;
    // The rounding beyond the visible surface that contacts are measured to.
    virtual float Skin(const Shape* shape) const = 0;
    // Wakes every body the shape's bounds reach (a wall appearing among sleeping bodies).
    virtual void WakeOverlapping(Shape* shape) = 0;

    // Contacts: only between their begin and end. The normal points from the contact's shape A to B.
    virtual Shape* ShapeA(const Contact* contact) const = 0;
    virtual Manifold WorldManifold(const Contact* contact) const = 0;

    // Joints. A pin holds a point of b at a point of a; a spring pulls a point of b to a target in the
    // world with a force of stiffness times the distance, damped.
    virtual Joint* CreatePin(Body* a, Body* b, glm::vec2 localA, glm::vec2 localB, void* owner) = 0;
    virtual Joint* CreateSpring(Body* holder, Body* b, glm::vec2 target, float stiffness, float damping,
                                float maxForce, void* owner) = 0;
    virtual bool IsSpring(const Joint* joint) const = 0;
    virtual void SetSpringTarget(Joint* joint, glm::vec2 target) = 0;
    // The force the joint applied in the last step of the given length.
    virtual float ReactionForce(const Joint* joint, float stepSeconds) const = 0;
    virtual void DestroyJoint(Joint* joint) = 0;
};

// A world of the given library with the given gravity; throws std::runtime_error for a library this
// build was made without.
std::unique_ptr<Backend> MakeBackend(PhysicsBackendKind kind, glm::vec2 gravity);

} // namespace physics
} // namespace engine
