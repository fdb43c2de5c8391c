/*
 * Turns a backend kind into a new simulated world by calling that library's factory, with Chipmunk
 * compiled in only under COIN_WITH_CHIPMUNK.
 */
#include "platform/physics/PhysicsBackend.h"

#include "platform/physics/Physics.h"
#include "platform/physics/box2d/Box2DBackend.h"
#ifdef COIN_WITH_CHIPMUNK
#include "platform/physics/chipmunk/ChipmunkBackend.h"
#endif

#include <stdexcept>
#include <string>

namespace engine::physics {

std::unique_ptr<Backend> MakeBackend(PhysicsBackendKind kind, glm::vec2 gravity) {
    switch (kind) {
    case PhysicsBackendKind::Box2D:
        return MakeBox2DBackend(gravity);
    case PhysicsBackendKind::Chipmunk:
#ifdef COIN_WITH_CHIPMUNK
        return MakeChipmunkBackend(gravity, Physics::SolverThreads());
#else
        // Falls out to the throw below, which also catches a value that matches no case.
        break;
#endif
    }
    throw std::runtime_error("this build has no " + std::string(Physics::BackendName(kind)) + " physics");
}

} // namespace engine::physics
