#pragma once

#include "framework/levels/Level.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

#include <glm/vec3.hpp>

namespace Controllers {

// Switches the physics gravity: the value found at creation for stage one, customGravity from the
// first stage completion on.
class GameManager : public engine::Component {
public:
    glm::vec3 customGravity{0.f};

    void Awake() override;

private:
    void OnLevelLoadComplete(Keystone::Scripts::LevelManagement::Level& level);
    void OnLevelStageComplete(Keystone::Scripts::LevelManagement::Level& level);

    glm::vec3 _defaultGravityVector{0.f};
    engine::Subscription _loadSubscription;
    engine::Subscription _stageSubscription;
};

} // namespace Controllers
