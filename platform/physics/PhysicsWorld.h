#pragma once

#include "platform/core/Scene.h"
#include "platform/physics/ColliderRegistry.h"
#include "platform/physics/PhysicsBackend.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class ContactTracker;
class Rigidbody;
class StepParticipant;
struct ContactEvent;

// The planar world of one scene (scene.System<PhysicsWorld>()). Each fixed step it, in order:
//   1. takes up what code changed since the last step: gravity, layers, kinematic and trigger switches,
//      moved transforms (dynamic bodies teleport, kinematic ones get the velocity that reaches the new
//      pose at the end of the step, or teleport when it is farther than a step may carry a body),
//      resized colliders;
//   2. steps the simulation (in substeps when set);
//   3. writes the bodies' x, y and angle into their transforms;
//   4. lets its step participants (ropes) report their contacts;
//   5. calls OnCollisionEnter/Stay/Exit and OnTriggerEnter/Stay/Exit on every component of the objects
//      on both sides (the collider's object and, when different, its body's object), enabled or not.
//      Begin and end within one step cancel out; an object deactivated or queued for destruction gets
//      no further callbacks, nor does its partner about it. A trigger meets a body once, however many
//      of the body's colliders overlap it.
class PhysicsWorld final : public SceneSystem, private physics::JointListener {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float dt) override;

    // This scene's gravity; a new world starts with Physics::DefaultGravity(), whatever the world of the
    // scene before it was set to. x and y are used; a change takes effect at the next step and wakes
    // every body.
    glm::vec3 Gravity() const { return _requestedGravity; }
    void SetGravity(const glm::vec3& gravity) { _requestedGravity = gravity; }

    int VelocityIterations() const { return _velocityIterations; }
    int PositionIterations() const { return _positionIterations; }
    void SetIterations(int velocityIterations, int positionIterations);
    // Step participants may ask for more (a whole rope: RopeDef::substeps).
    int Substeps() const { return _substeps; }
    void SetSubsteps(int substeps);
    // Keeps fast bodies from passing through walls, on the steps where it matters: when some body would
    // move farther in one substep than most of its own thickness plus that of the thinnest wall. Up to
    // kMaxSafetySubsteps substeps are taken when they make every body's move short enough; beyond that,
    // or with a bullet awake, moving bodies are swept against static and kinematic ones (bullets
    // against everything). Substeps cost in proportion to the bodies, a sweep of a large pile far more.
    // On by default. A library that cannot sweep takes up to kMaxUnsweptSubsteps instead.
    static constexpr int kMaxSafetySubsteps = 4;
    static constexpr int kMaxUnsweptSubsteps = 16;
    bool ContinuousPhysics() const { return _continuous; }
    void SetContinuousPhysics(bool continuous) { _continuous = continuous; }
    // What the last step did.
    bool LastStepSwept() const { return _swept; }
    int LastStepSubsteps() const { return _lastSubsteps; }

    const PhysicsProfile& LastProfile() const { return _profile; }
    // The library this world runs on (Physics::Backend() when it was made).
    PhysicsBackendKind BackendKind() const { return _backend->Kind(); }
    int BodyCount() const;
    // Pairs of colliders touching or overlapping after the last step.
    int TouchingCount() const;
    const ColliderRegistry& Colliders() const { return _registry; }
    Scene& scene() const { return _scene; }

private:
    friend class Rigidbody;
    friend class Collider;
    friend class StepParticipant;

    physics::Backend& Backend() { return *_backend; }
    void JointDestroyed(physics::Joint* joint, void* owner) override;
    float StepSeconds() const { return _stepSeconds; }
    int NextGroup();

    // Bodies.
    void AddBody(Rigidbody& rigidbody);
    // teardown: the body's object is being freed; touch nothing of it.
    void RemoveBody(Rigidbody& rigidbody, bool teardown = false);
    // Colliders.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void Attach(Collider& collider, Rigidbody* owner);
    void Detach(Collider& collider);
    void BuildFixtures(Collider& collider);
    void DestroyFixtures(Collider& collider);
    void ReattachColliders(Rigidbody& rigidbody);
    Rigidbody* OwnerFor(const Collider& collider, const Rigidbody* leaving) const;
    void ApplyFilter(Collider& collider);
    void AddParticipant(StepParticipant& participant);
    void RemoveParticipant(StepParticipant& participant);

    void TakeUpChanges(float dt);
    // How many times farther than is safe the fastest body moves in a substep of h of a step of
    // stepSeconds; infinite for an awake bullet.
    float WorstTravel(float h, float stepSeconds);
    void MeasureShapes(Rigidbody& rigidbody);
    float ThinnestWall();
    void SyncBody(Rigidbody& rigidbody, float dt);
    void SyncCollider(Collider& collider, bool refilter);
    void WriteBack();
    void Dispatch(const std::vector<ContactEvent>& events);

    Scene& _scene;
    std::unique_ptr<physics::Backend> _backend;
    std::unique_ptr<ContactTracker> _tracker;
    ColliderRegistry _registry;
    std::vector<Rigidbody*> _bodies;
    std::vector<Collider*> _colliders;
    std::vector<StepParticipant*> _participants;
    std::vector<ContactEvent> _events;
    PhysicsProfile _profile;
    glm::vec3 _gravity{0.f};          // what the simulation has
    glm::vec3 _requestedGravity{0.f}; // what code set
    std::uint64_t _matrixVersion = 0;
    std::uint64_t _lifeChangesSeen = 0;
    int _velocityIterations = 8;
    int _positionIterations = 3;
    int _substeps = 1;
    float _stepSeconds = 1.f / 50.f;
    int _groups = 0;
    bool _continuous = true;
    bool _swept = false;
    int _lastSubsteps = 1;
    bool _wallsChanged = true;
    float _thinnestWall = 0.f;
    float _thinnestMovingWall = 0.f; // of the step participants
    struct FastBody {
        const Rigidbody* body;
        float speed;
    };
    std::vector<FastBody> _tooFast; // kept to spare an allocation a step
};

} // namespace engine
