#pragma once

namespace engine {
namespace physics {
struct Joint;
}

// Whoever owns a joint is told when the simulation destroys that joint along with one of its bodies, so
// that it never keeps a pointer to it.
class JointOwner {
public:
    virtual void JointDestroyed(physics::Joint* joint) = 0;

protected:
    ~JointOwner() = default;
};

} // namespace engine
