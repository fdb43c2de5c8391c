/*
 * Deals signs by position: every level start shuffles the deck in place, then walks
 * doorActionControllers in list order and gives each live door the next sign.
 */
#include "gameplay/stage/DoorController.h"

#include "framework/levels/LevelManager.h"
#include "gameplay/stage/DoorMoveController.h"
#include "gameplay/stage/ListExtension.h"

namespace Controllers::Door {

using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

void DoorController::Awake() {
    _levelStartSubscription = LevelManager::OnLevelStart.Add([this](Level& level) { LevelStart(level); });
}

void DoorController::LevelStart(Level&) {
    MixedDoor();
    SetDoorAction();
}

void DoorController::MixedDoor() {
    Keystone::Scripts::Extensions::ListExtension::Shuffle(_actionTypes);
}

void DoorController::SetDoorAction() {
    std::size_t i = 0;
    for (const auto& ref : doorActionControllers) {
        DoorActionController* door = ref.Get();
        if (!door) {
            continue;
        }
        // i counts signs dealt, not list positions, so an empty reference uses up no sign. With
        // six live doors the fifth finds i at 4, reshuffles and takes sign 0.
        if (i == _actionTypes.size()) {
            MixedDoor();
            i = 0;
        }
        door->SetAction(_actionTypes[i]);
        if (auto* mover = door->GetComponent<DoorMoveController>(); mover && !mover->IsLock()) {
            mover->Move();
        }
        ++i;
    }
}

} // namespace Controllers::Door
