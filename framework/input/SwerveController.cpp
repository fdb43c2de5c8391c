/*
 * Moves the object sideways by following a horizontal drag while the controller is active. Each
 * active Update() runs one chain: pointer movement, scaling by frame time, a limit on the step,
 * then a limit on the position. The anchor, the pointer position last seen during a drag, links
 * one frame to the next.
 */
#include "framework/input/SwerveController.h"

#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Keystone::Scripts::InputController {

// Call once per frame: a second call would measure from the anchor the first has just moved.
float SwerveController::GetInput() {
    const glm::vec3 pointer = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        _anchorPosition = {pointer.x, pointer.y};
        _hasAnchor = true;
        return 0.f;
    }
    if (engine::Input::GetMouseButton(0)) {
        if (!_hasAnchor) {
            // A finger already down when the controller opens starts its drag here: nothing to move by.
            _anchorPosition = {pointer.x, pointer.y};
            _hasAnchor = true;
            Swerve.Raise();
            return 0.f;
        }
        // Measured from the previous frame, not from the press: a pointer at 100, 130, then 150
        // gives 30, then 20.
        const float input = pointer.x - _anchorPosition.x;
        _anchorPosition = {pointer.x, pointer.y};
        Swerve.Raise();
        return input;
    }
    _hasAnchor = false;
    // Raised on every active frame without a press, not just on release.
    SwerveCancel.Raise();
    return 0.f;
}

float SwerveController::GetDisplacement(float inputX) const {
    return inputX * engine::Time::deltaTime();
}

float SwerveController::SmoothOutDisplacement(float displacementX) const {
    // std::clamp needs a lower bound not above the upper, so maxDisplacement must not be negative;
    // the same holds for maxPositionX below.
    return std::clamp(displacementX, -maxDisplacement, maxDisplacement);
}

glm::vec3 SwerveController::GetNewLocalPosition(float displacementX) const {
    return transform().LocalPosition() + glm::vec3(displacementX, 0.f, 0.f);
}

glm::vec3 SwerveController::GetLimitedLocalPosition(glm::vec3 position) const {
    position.x = std::clamp(position.x, -maxPositionX, maxPositionX);
    return position;
}

void SwerveController::Update() {
    if (!isActive) {
        _hasAnchor = false; // the anchor of a drag seen before is stale by the time it opens again
        return;
    }
    const float displacement = SmoothOutDisplacement(GetDisplacement(GetInput()));
    transform().SetLocalPosition(GetLimitedLocalPosition(GetNewLocalPosition(displacement)));
}

} // namespace Keystone::Scripts::InputController
