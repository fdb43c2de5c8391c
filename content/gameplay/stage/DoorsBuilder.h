#pragma once

#include "content/gameplay/stage/StageData.h"
#include "platform/core/GameObject.h"

namespace Controllers::Door {
class DoorController;
}

namespace game {

// The doors of one layout, each a framed panel with its sign and number, gliding if it is unlocked,
// and the walls beside them that keep bouncing coins in play.
Controllers::Door::DoorController& BuildDoors(engine::GameObject& stage, engine::GameObject& labels,
                                              const StageData& data, const StageData::Layout& layout);

} // namespace game
