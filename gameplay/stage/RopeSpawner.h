#pragma once

#include "gameplay/stage/RopeController.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace Controllers {

// Creates each level's rope; coins follow the rope it announces.
class RopeSpawner : public engine::Component {
public:
    engine::Event<RopeController&> OnRopeSpawn;

    // The live rope, or null.
    RopeController* CurrentRope() const { return _currentRope.Get(); }
    // Coins needed on the current level's rope.
    int CoinCount() const { return _coinCount; }

    // The end of a spawn: the new rope becomes current and is announced.
    void SetCurrentRope(RopeController& rope);

private:
    engine::Ref<RopeController> _currentRope;
    int _coinCount = 0;
};

} // namespace Controllers
