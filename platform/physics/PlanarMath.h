#pragma once

#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

class GameObject;
class Transform;

// Helpers mapping the 3D scene onto the physics plane (engine-internal).
namespace planar {

// The angle about world z a rotation shows in the x-y plane: the direction of its x axis there, or of
// its y axis when x points along z.
float AngleOf(const glm::quat& rotation);
// The part of a rotation change that turns about world z (0 for a pure turn about another axis).
float TwistAboutZ(const glm::quat& delta);
// Changes whenever the transform or one of its ancestors changes its local pose or parent.
std::uint64_t ChainStamp(const Transform& transform);
// Active in the hierarchy and neither it nor an ancestor queued for destruction.
bool IsLive(const GameObject& object);

} // namespace planar
} // namespace engine
