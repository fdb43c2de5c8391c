#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace Controllers {

// Prices, applies and stores the slot, speed and income upgrades. Each event carries the upgrade's
// level after the change and whether this is the start-up call.
class PlayerUpgradeController : public engine::Component {
public:
    engine::Event<int, bool> SlopUpgradeEvent;
    engine::Event<int, bool> SpeedUpgradeEvent;
    engine::Event<int, bool> IncomeUpgradeEvent;
};

} // namespace Controllers
