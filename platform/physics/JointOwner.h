#pragma once

class b2Joint;

namespace engine {

// Whoever put itself into a joint's user data is told when Box2D destroys that joint along with one of
// its bodies, so that it never keeps a pointer to it.
class JointOwner {
public:
    virtual void JointDestroyed(b2Joint* joint) = 0;

protected:
    ~JointOwner() = default;
};

} // namespace engine
