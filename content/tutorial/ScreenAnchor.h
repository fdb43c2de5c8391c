#pragma once

#include "platform/core/GameObject.h"

#include <functional>
#include <glm/vec3.hpp>
#include <optional>

namespace game {

// Keeps a UI element over a point of the world (where the main camera shows it), so a hint can point
// at the machine or the funnel wherever the camera and the screen put them.
class ScreenAnchor : public engine::Component {
public:
    // The world point to follow; nothing leaves the element where it is.
    std::function<std::optional<glm::vec3>()> worldPoint;

    void Follow();
    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }
};

} // namespace game
