#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/physics/StepParticipant.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {
namespace physics {
class Backend;
struct Body;
struct Joint;
} // namespace physics

class PhysicsWorld;
class RopeAttachment;

// One contact of a rope particle after a physics step.
struct RopeContact {
    // Gap between the particle's surface and the collider's; negative while they overlap.
    float distance = 0.f;
    int particle = 0;
    // Index in the world's collider registry (PhysicsWorld::Colliders()).
    int collider = -1;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f}; // from the particle towards the collider
};

// The joint between two neighbouring particles.
struct RopeElement {
    int particle1 = 0;
    int particle2 = 0;
    float restLength = 0.f;
    bool torn = false;
};

// How a rope is laid out and jointed: its path, particles, thickness and joint softness.
struct RopeDef {
    // Polyline in the rope object's local space along which the particles are laid out.
    std::vector<glm::vec3> path{{-3.f, 0.f, 0.f}, {3.f, 0.f, 0.f}};
    int particleCount = 48;
    float thickness = 0.05f; // radius of a particle across the rope
    // Heavy particles keep the chain whole under a pile of coins at the plain solver settings.
    float particleMass = 5.f;
    float friction = 0.6f;
    float bounciness = 0.f;
    float damping = 0.1f;
    float angularDamping = 1.f;
    // While the rope is whole its world steps in at least this many substeps: one plain step lets a
    // heavy pile of coins pull the chain apart and keeps the pile trembling.
    int substeps = 2;
};

// A rope of particles: small segments in the physics world joined end to end by pin joints, pinned to
// objects by RopeAttachment components on the same object. It is built when enabled, from the path
// placed by the object's transform, and removed when disabled or destroyed. Moving the rope's transform
// by code carries the particles along.
class Rope : public Component, private StepParticipant {
public:
    explicit Rope(RopeDef def = {});
    ~Rope() override;

    // Raised after every physics step with the particles' contacts with colliders (possibly none).
    Event<const std::vector<RopeContact>&> OnCollision;
    const std::vector<RopeContact>& Contacts() const { return _contacts; }

    bool IsBuilt() const { return !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    glm::vec3 ParticlePosition(int particle) const;
    glm::vec3 ParticleVelocity(int particle) const;
    float Thickness() const { return _def.thickness; }

    const std::vector<RopeElement>& Elements() const { return _elements; }
    // Parts the rope at the element. Throws std::out_of_range for an index outside Elements().
    void Tear(int element);
    // Joins again, as the elements say, every element that is not torn; rest lengths times the
    // stretching scale.
    void RebuildConstraintsFromElements();
    float StretchingScale() const { return _stretchingScale; }
    // Rebuilds the constraints when the rope exists, laying each run of the rope out again at its new
    // length from its first particle, each segment keeping its direction.
    void SetStretchingScale(float scale);

    // World-space centre lines of the rope's unbroken runs, for drawing it as a tube of Thickness().
    std::vector<std::vector<glm::vec3>> Strands() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RopeAttachment;

    void Build();
    void Release();
    void ForgetWorld() override;
    void BeforeStep(float dt) override;
    void AfterSubstep(float h) override;
    void ReportContacts() override;
    void Join(std::size_t element);
    void Relay();
    void ApplyFilter();
    physics::Body* ParticleBody(int particle) const;
    int RequiredSubsteps() const override;
    float WallThickness() const override { return IsBuilt() ? Thickness() : 0.f; }
    float WorstTravel(float h, float safeFraction, float gravityStep, float wall) const override;
    // The world the rope is built in; only while it is.
    physics::Backend& Backend() const { return StepParticipant::Backend(*_world); }
    float Z() const { return _z; }
    void AddAttachment(RopeAttachment& attachment);
    void RemoveAttachment(RopeAttachment& attachment);

    RopeDef _def;
    std::vector<RopeElement> _elements;
    std::vector<RopeContact> _contacts;
    float _stretchingScale = 1.f;
    PhysicsWorld* _world = nullptr;
    std::vector<physics::Body*> _particles;
    std::vector<physics::Joint*> _joints; // one per element, null where torn
    std::vector<float> _halfLengths;
    std::vector<RopeAttachment*> _attachments;
    std::uint64_t _stamp = 0;
    glm::quat _syncedRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec2 _syncedPosition{0.f};
    float _z = 0.f;
    int _group = 0;
    int _layer = 0;
    std::uint64_t _matrixVersion = 0;
};

} // namespace engine
