#pragma once

#include <glm/vec3.hpp>

namespace Controllers {

// One stage's camera pose.
struct CameraPhaseAnimationDataModel {
    glm::vec3 cameraPosition{0.f};
    glm::vec3 cameraRotation{0.f}; // Euler degrees
    float animationTime = 1.f;     // of the move, the turn and the size change
    float delayTime = 0.f;         // before the move and the turn
    bool isOrthographic = true;
    float cameraSize = 7.f;
};

} // namespace Controllers
