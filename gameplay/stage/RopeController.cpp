#include "gameplay/stage/RopeController.h"

namespace Controllers {

engine::Routine RopeController::IncreaseObjectContactCount() {
    if (_isStageCompleted) {
        co_return;
    }
    ++_currentContactedObject;
    OnCoinContacted.Raise(_currentContactedObject);
}

} // namespace Controllers
