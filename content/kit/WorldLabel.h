#pragma once

#include "platform/core/GameObject.h"

#include <glm/vec3.hpp>

namespace engine {
class Canvas;
class RectTransform;
} // namespace engine

namespace game {

// Keeps a screen-space label over a point of the world, and shows its content only while the object
// it labels is shown.
class WorldLabel : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    glm::vec3 offset{0.f};
    engine::Ref<engine::GameObject> content;

    void LateUpdate() override;

private:
    // Found once: a label stays on its own rect under the same canvas.
    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::Canvas> _canvas;
};

} // namespace game
