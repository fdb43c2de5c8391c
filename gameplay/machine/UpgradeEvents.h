#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace Controllers {

// What the machine hears of the player's upgrades; the upgrade controller of the economy raises them.
// Each event carries the upgrade's level after the change and whether this is the start-up call.
class UpgradeEvents : public engine::Component {
public:
    engine::Event<int, bool> SlopUpgradeEvent;
    engine::Event<int, bool> SpeedUpgradeEvent;
    engine::Event<int, bool> IncomeUpgradeEvent;
};

} // namespace Controllers
