#pragma once

#include "content/gameplay/machine/MachineBuilder.h"
#include "content/gameplay/stage/StageData.h"
#include "platform/core/GameObject.h"

namespace Controllers {
class CameraController;
class EndPointCalculateController;
class FunnelController;
class IncomeController;
class RopeSpawner;
namespace Door {
class DoorController;
}
} // namespace Controllers

namespace game {

// What stage two is wired to in the rest of the level.
struct StageLinks {
    Keystone::Scripts::InputController::TapControl* tapControl = nullptr;
    Controllers::MachineUnlockController* machineUnlockController = nullptr;
};

struct StageParts {
    Controllers::RopeSpawner* ropeSpawner = nullptr;
    Controllers::FunnelController* funnel = nullptr;
    Controllers::Door::DoorController* doors = nullptr;
    Controllers::EndPointCalculateController* endPoint = nullptr;
    Controllers::IncomeController* income = nullptr;
    Controllers::CameraController* camera = nullptr;
};

// Builds stage two under a level root, inside the level template's build: the rope, the funnel, the
// doors of the layout for levelIndex (layouts are reused in turn) and the end point, each by its own
// builder, then the stray-coin collector, the camera rig and the tear and palette feedback.
StageParts BuildStage(engine::GameObject& levelRoot, int levelIndex, const StageLinks& links);
StageParts BuildStage(engine::GameObject& levelRoot, int levelIndex, const StageData& data, const StageLinks& links);

} // namespace game
