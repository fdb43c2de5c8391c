#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

#include <utility>

namespace Controllers {

// The rope of one level: counts the coins that come to rest on it.
class RopeController : public engine::Component {
public:
    // The new count after each counted coin.
    engine::Event<int> OnCoinContacted;

    // Started, and owned, by a coin when it first counts as resting on the rope; it stops if that coin
    // is destroyed first.
    engine::Routine IncreaseObjectContactCount();

    // (counted, needed).
    std::pair<int, int> GetCoinCount() const { return {_currentContactedObject, _currentMaxCount}; }

private:
    bool _isStageCompleted = false;
    int _currentMaxCount = 0;
    int _currentContactedObject = 0;
};

} // namespace Controllers
