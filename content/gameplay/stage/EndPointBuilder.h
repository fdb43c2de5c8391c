#pragma once

#include "content/gameplay/stage/StageData.h"
#include "platform/core/GameObject.h"

namespace Controllers {
class EndPointCalculateController;
class IncomeController;
} // namespace Controllers

namespace game {

struct EndPointParts {
    Controllers::EndPointCalculateController* endPoint = nullptr;
    Controllers::IncomeController* income = nullptr;
};

// The end point across the bottom with its gain and target labels and the progress bar, and the
// income target it pays into (one for the scene, made with the first level).
EndPointParts BuildEndPoint(engine::GameObject& levelRoot, engine::GameObject& stage, engine::GameObject& labels,
                            const StageData& data);

} // namespace game
