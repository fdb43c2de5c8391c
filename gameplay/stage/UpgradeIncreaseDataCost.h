#pragma once

#include <vector>

namespace Controllers {

// One row of a piecewise increase table: for a level L past minLevel it adds increaseCostValue for
// every level step up to maxLevel.
struct UpgradeIncreaseDataCost {
    int minLevel = 1;
    int maxLevel = 2;
    float increaseCostValue = 0.f;
};

} // namespace Controllers
