#pragma once

#include "platform/core/Transform.h"
#include "platform/physics/PlanarMath.h"
#include "platform/physics/Rigidbody.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

namespace engine {

// Where a transform's body frame stands now: the synced pose plus what code changed since.
struct PlanarPose {
    glm::vec2 position;
    float angle;
};

inline PlanarPose BodyFrame(const Rigidbody& rigidbody, const glm::quat& syncedRotation, float syncedAngle) {
    const Transform& t = rigidbody.transform();
    const glm::vec3 p = t.Position();
    return {{p.x, p.y}, syncedAngle + planar::TwistAboutZ(t.Rotation() * glm::inverse(syncedRotation))};
}

} // namespace engine
