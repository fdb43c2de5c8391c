#pragma once

#include "platform/physics/PhysicsBackend.h"

namespace engine::physics {

// The worlds on Box2D 2.4.
std::unique_ptr<Backend> MakeBox2DBackend(glm::vec2 gravity);

} // namespace engine::physics
