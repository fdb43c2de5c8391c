#include "gameplay/stage/RopeSpawner.h"

namespace Controllers {

void RopeSpawner::SetCurrentRope(RopeController& rope) {
    _currentRope = &rope;
    OnRopeSpawn.Raise(rope);
}

} // namespace Controllers
