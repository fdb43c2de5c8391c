#pragma once

#include "content/gameplay/stage/StageData.h"
#include "platform/core/GameObject.h"

namespace Controllers {
class RopeSpawner;
}

namespace game {

// The rope spawner with the rope template and its tints, and the count of coins the rope still needs
// beside the rope's right end.
Controllers::RopeSpawner& BuildRope(engine::GameObject& stage, engine::GameObject& labels, const StageData& data);

} // namespace game
