#include "gameplay/stage/DoorActionController.h"

#include <algorithm>

namespace Controllers::Door {

void DoorActionController::CatchDoor(int& coinValue) {
    coinValue = value;
}

void DoorActionController::DecreaseValue() {
    value = std::max(value - 1, 0);
}

} // namespace Controllers::Door
