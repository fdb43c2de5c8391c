#pragma once

#include "framework/levels/Level.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace Keystone::Scripts::LevelManagement {

// Haptic feedback at the level events: heavy impact at completion, warning at failure, medium impact
// at a stage completion, while the player's vibration switch is on.
class LevelHapticController : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription _complete;
    engine::Subscription _fail;
    engine::Subscription _stageComplete;
};

} // namespace Keystone::Scripts::LevelManagement
