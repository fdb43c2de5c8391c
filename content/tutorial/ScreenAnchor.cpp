/*
 * Projects the world point to the screen and drops its depth; without a main camera or a point the
 * element keeps its position.
 */
#include "content/tutorial/ScreenAnchor.h"

#include "platform/render/Camera.h"

namespace game {

void ScreenAnchor::Follow() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera || !worldPoint) {
        return;
    }
    if (const std::optional<glm::vec3> point = worldPoint()) {
        const glm::vec3 screen = camera->WorldToScreenPoint(*point);
        transform().SetPosition({screen.x, screen.y, 0.f});
    }
}

} // namespace game
