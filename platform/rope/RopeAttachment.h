#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/JointOwner.h"

#include <glm/vec3.hpp>

#include <limits>

namespace engine {
namespace physics {
struct Body;
}

class Rope;
class Transform;

// Where a rope particle is pinned, how softly, and at what force the pin breaks.
struct RopeAttachmentDef {
    Transform* target = nullptr; // null: a fixed point in the world
    int particle = 0;            // negative counts from the end (-1 is the last particle)
    float compliance = 0.f;      // metres per newton; 0 is rigid
    float breakThreshold = std::numeric_limits<float>::infinity(); // newtons
};

// Pins one particle of the Rope on the same object to a target, keeping the offset they have when the
// rope is built. A rigid attachment is a pin joint; a compliant one a spring of stiffness 1/compliance.
// After every physics substep the joint's reaction force is checked: past the break threshold the
// attachment lets go and stays broken until it is disabled and enabled again.
class RopeAttachment : public Component, private JointOwner {
public:
    explicit RopeAttachment(RopeAttachmentDef def = {});
    ~RopeAttachment() override;

    Transform* Target() const { return _target.Get(); }
    int Particle() const { return _particle; }
    float Compliance() const { return _compliance; }
    void SetCompliance(float compliance);
    float BreakThreshold() const { return _breakThreshold; }
    void SetBreakThreshold(float threshold) { _breakThreshold = threshold; }
    bool IsBroken() const { return _broken; }
    // Holding its particle now.
    bool IsAttached() const { return _joint != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Rope;

    void Bind(Rope& rope);
    void Unbind();
    void MakeJoint();
    void DropJoint();
    glm::vec3 Goal() const;
    void BeforeStep(float dt);
    // Puts the stand-in anchor on its target at once (the rope was moved as a whole).
    void SnapAnchor();
    void AfterSubstep(float h);
    void JointDestroyed(physics::Joint* joint) override;

    Ref<Transform> _target;
    bool _hasTarget;
    int _particle;
    float _compliance;
    float _breakThreshold;
    Ref<Rope> _rope;
    Rope* _boundRope = nullptr;
    physics::Joint* _joint = nullptr;
    physics::Body* _anchor = nullptr;     // kinematic stand-in following a target without a body
    physics::Body* _targetBody = nullptr; // or the target's own body
    physics::Body* _particleBody = nullptr;
    // The pinned point in the target body's, the target's or (without a target) world space.
    glm::vec3 _localAnchor{0.f};
    bool _broken = false;
};

} // namespace engine
