#pragma once

#include "content/gameplay/stage/StageData.h"
#include "platform/core/GameObject.h"

namespace Controllers {
class FunnelController;
class RopeSpawner;
} // namespace Controllers
namespace Keystone::Scripts::InputController {
class TapControl;
}

namespace game {

// The funnel: two slanted walls and a floor on a kinematic body that the swerve steers, its exit point
// and the count of coins it holds.
Controllers::FunnelController& BuildFunnel(engine::GameObject& stage, engine::GameObject& labels,
                                           const StageData& data, Controllers::RopeSpawner& spawner,
                                           Keystone::Scripts::InputController::TapControl* tapControl);

} // namespace game
