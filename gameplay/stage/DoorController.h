#pragma once

#include "framework/levels/Level.h"
#include "gameplay/stage/ArithmeticActionType.h"
#include "gameplay/stage/DoorActionController.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

#include <array>
#include <vector>

namespace Controllers::Door {

// Deals a level's doors their signs at every level start, from a shuffled deck of two minus doors, a
// plus door and a times door, reshuffled for every further four doors; unlocked doors start moving.
class DoorController : public engine::Component {
public:
    std::vector<engine::Ref<DoorActionController>> doorActionControllers;

    void LevelStart(Keystone::Scripts::LevelManagement::Level& level);
    void MixedDoor();
    void SetDoorAction();

    const std::array<ArithmeticActionType, 4>& ActionTypes() const { return _actionTypes; }

    void Awake() override;

private:
    std::array<ArithmeticActionType, 4> _actionTypes{ArithmeticActionType::Minus, ArithmeticActionType::Plus,
                                                     ArithmeticActionType::Times, ArithmeticActionType::Minus};
    engine::Subscription _levelStartSubscription;
};

} // namespace Controllers::Door
