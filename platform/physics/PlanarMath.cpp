/*
 * Reduces 3D rotations to angles about world z, and walks a transform's parent chain to detect
 * changes and to test whether an object is live.
 */
#include "platform/physics/PlanarMath.h"

#include "platform/core/GameObject.h"

#include <cmath>

namespace engine::planar {

float AngleOf(const glm::quat& rotation) {
    const glm::vec3 right = rotation * glm::vec3(1.f, 0.f, 0.f);
    if (right.x * right.x + right.y * right.y > 0.25f) {
        return std::atan2(right.y, right.x);
    }
    // x lies within 30 degrees of z here, so y, being perpendicular, keeps a usable planar
    // direction; up (-1, 0) gives atan2(1, 0), a quarter turn.
    const glm::vec3 up = rotation * glm::vec3(0.f, 1.f, 0.f);
    return std::atan2(-up.x, up.y);
}

float TwistAboutZ(const glm::quat& delta) {
    const float norm = std::sqrt(delta.w * delta.w + delta.z * delta.z);
    // With w and z both near zero the twist is undefined, so report none.
    if (norm < 1e-6f) {
        return 0.f;
    }
    float angle = 2.f * std::atan2(delta.z, delta.w);
    // Keep it in (-pi, pi]: q and -q are the same rotation.
    constexpr float kPi = 3.14159265358979f;
    // An angle of 270 degrees becomes -90.
    if (angle > kPi) {
        angle -= 2.f * kPi;
    } else if (angle <= -kPi) {
        angle += 2.f * kPi;
    }
    return angle;
}

std::uint64_t ChainStamp(const Transform& transform) {
    std::uint64_t h = 1469598103934665603ull;
    for (const Transform* t = &transform; t; t = t->Parent()) {
        // Mixing in the address distinguishes parents whose versions are equal.
        h = (h ^ reinterpret_cast<std::uintptr_t>(t)) * 1099511628211ull;
        h = (h ^ t->Version()) * 1099511628211ull;
    }
    return h;
}

bool IsLive(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        const GameObject& go = t->gameObject();
        if (!go.ActiveSelf() || go.IsDestroyQueued()) {
            return false;
        }
    }
    return true;
}

} // namespace engine::planar
