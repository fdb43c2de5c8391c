#pragma once

#include "framework/input/BaseController.h"
#include "platform/core/Event.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Keystone::Scripts::InputController {

// Moves its object sideways with a horizontal drag of the primary pointer: each frame the drag in
// pixels times the frame time, at most maxDisplacement, within +-maxPositionX of local x.
class SwerveController : public BaseController {
public:
    // Every frame the pointer is held, not on the frame it goes down.
    engine::Event<> Swerve;
    // Every frame the pointer is up.
    engine::Event<> SwerveCancel;

    float maxDisplacement = 0.2f;
    float maxPositionX = 2.f;

    // The pointer's horizontal move in pixels since the last frame (0 on the press frame).
    float GetInput();
    float GetDisplacement(float inputX) const;
    float SmoothOutDisplacement(float displacementX) const;
    glm::vec3 GetNewLocalPosition(float displacementX) const;
    glm::vec3 GetLimitedLocalPosition(glm::vec3 position) const;

    void Update() override;

private:
    glm::vec2 _anchorPosition{0.f};
    // _anchorPosition belongs to the finger held now; false until the controller has seen it.
    bool _hasAnchor = false;
};

} // namespace Keystone::Scripts::InputController
