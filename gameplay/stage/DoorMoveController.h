#pragma once

#include "platform/core/GameObject.h"

#include <glm/vec3.hpp>

namespace Controllers::Door {

// Glides a door between its start and `direction` (local positions) for ever, unless it is locked.
class DoorMoveController : public engine::Component {
public:
    glm::vec3 direction{0.f};
    float speed = 1.f;     // seconds per leg
    float delayTime = 0.f; // pause before each leg
    bool isLock = false;

    bool IsLock() const { return isLock; }
    void Move();

    void Awake() override;

private:
    glm::vec3 _startPosition{0.f};
};

} // namespace Controllers::Door
