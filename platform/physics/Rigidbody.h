#pragma once

#include "platform/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {
namespace physics {
struct Body;
}

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,          // newtons over one fixed step
    Acceleration,   // over one fixed step, independent of mass
    Impulse,        // instant, newton-seconds
    VelocityChange, // instant, independent of mass
};

// Bit values as game data stores them. The world is planar: freezing position z and rotation about x
// and y always holds, whatever the flags say.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

// How a rigid body starts: mass, kinematic and gravity flags, damping, constraints.
struct RigidbodyDef {
    float mass = 1.f;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.f;          // linear damping, 1/s
    float angularDrag = 0.05f; // angular damping, 1/s
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // Continuous collision against other moving bodies. Dynamic bodies are always swept against static
    // and kinematic ones; only fast thin bodies need this, and it ignores joints (keep it off near ropes).
    bool bullet = false;
};

// A body simulated in the plane of the screen. The body owns x, y and the angle about world z: after
// each step they are written into the transform, whose z and rotations about other axes stay as code
// set them. A transform moved by code (itself or a parent) teleports a dynamic body; a kinematic body
// follows its transform by velocity over the next step, so it pushes what it meets (a move of more than
// 2 m or a quarter turn in one step teleports it).
class Rigidbody : public Component {
public:
    explicit Rigidbody(RigidbodyDef def = {});
    ~Rigidbody() override;

    float Mass() const { return _def.mass; }
    void SetMass(float mass);

    bool IsKinematic() const { return _def.isKinematic; }
    // Takes effect at the next step; switching on and off between two steps leaves the body untouched.
    // A kinematic body stands still unless its transform moves; switched back it wakes and falls.
    void SetIsKinematic(bool kinematic);

    bool UseGravity() const { return _def.useGravity; }
    void SetUseGravity(bool useGravity);

    glm::vec3 Velocity() const;
    // Velocity changes apply at once, also between kinematic switches; a body that is kinematic when
    // the next step comes drops them (it moves only with its transform).
    void SetVelocity(const glm::vec3& velocity);
    // Radians per second about z.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);

    float Drag() const { return _def.drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _def.angularDrag; }
    void SetAngularDrag(float angularDrag);

    RigidbodyConstraints Constraints() const { return _def.constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    bool IsBullet() const { return _def.bullet; }
    void SetBullet(bool bullet);

    // x and y are used; as SetVelocity for kinematic bodies.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // The body's own pose (x, y from the simulation, z from the transform).
    glm::vec3 Position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class RopeAttachment;

    void ApplyMass();
    void ApplyVelocityChange(glm::vec2 dv);

    RigidbodyDef _def;
    PhysicsWorld* _world = nullptr;
    physics::Body* _body = nullptr;
    std::size_t _slot = 0;             // position in the world's body list
    std::vector<Collider*> _colliders; // attached to this body
    std::uint64_t _stamp = 0;          // transform chain stamp after the last sync
    glm::quat _syncedRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec2 _syncedPosition{0.f};
    float _syncedAngle = 0.f;
    glm::vec2 _frozenPosition{0.f};
    float _thickness = 0.f; // of its thinnest shape: what it may cross in a step unswept
    float _reach = 0.f;     // how far from its origin turning moves its outline
    bool _driven = false;   // kinematic body moving to its transform this step
    bool _stepped = false;  // has been through a step since it was made
};

} // namespace engine
