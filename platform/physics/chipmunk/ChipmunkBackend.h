#pragma once

#include "platform/physics/PhysicsBackend.h"

namespace engine::physics {

// The worlds on Chipmunk2D 7. threads above 1: its multi-threaded space, solving with that many threads.
std::unique_ptr<Backend> MakeChipmunkBackend(glm::vec2 gravity, int threads = 1);

} // namespace engine::physics
