#pragma once

namespace engine {

class PhysicsWorld;
namespace physics {
class Backend;
}

// Something made of the world's own bodies and joints that takes part in every fixed step (a chain of
// segments, say). It joins a world with JoinWorld and stays until it leaves or the world goes first.
class StepParticipant {
public:
    virtual ~StepParticipant() = default;

    // Before the first substep of a step of dt seconds.
    virtual void BeforeStep(float dt) = 0;
    // Substeps this participant needs in the coming step; the world takes the most anyone asks for.
    virtual int RequiredSubsteps() const = 0;
    virtual void AfterSubstep(float h) = 0;
    // After the bodies are written back and before the world's contact callbacks.
    virtual void ReportContacts() = 0;
    // Half the thickness of the moving walls this participant puts in bodies' way; none: 0 or less.
    virtual float WallThickness() const = 0;
    // How many times farther than is safe its own bodies move in a substep of h (see PhysicsWorld).
    virtual float WorstTravel(float h, float safeFraction, float gravityStep, float wall) const = 0;
    // The world is being destroyed: drop every pointer into it, destroy nothing.
    virtual void ForgetWorld() = 0;

protected:
    static physics::Backend& Backend(PhysicsWorld& world);
    // A fresh negative collision group, so that the participant's own bodies never collide.
    static int NextGroup(PhysicsWorld& world);
    static void JoinWorld(PhysicsWorld& world, StepParticipant& participant);
    static void LeaveWorld(PhysicsWorld& world, StepParticipant& participant);
};

} // namespace engine
