/*
 * Listens for income upgrades and announces a coin type when the choice changes; repeats of the
 * same choice stay silent.
 */
#include "gameplay/machine/MachineCoinTypeController.h"

#include <algorithm>

namespace Controllers {

void MachineCoinTypeController::Awake() {
    if (playerUpgradeController) {
        _incomeUpgradeSubscription = playerUpgradeController->IncomeUpgradeEvent.Add(
            [this](int level, bool isAtStart) { OnIncomeUpgrade(level, isAtStart); });
    }
    // The search stops at the first type above the level, so it needs ascending order. With levels
    // 1, 5 and 10, level 7 picks 5.
    std::stable_sort(coinTypes.begin(), coinTypes.end(), [](const CoinTypeData& a, const CoinTypeData& b) {
        return a.incomeLevel < b.incomeLevel;
    });
    OnIncomeUpgrade(1, false);
}

void MachineCoinTypeController::OnIncomeUpgrade(int level, bool) {
    const CoinTypeData* candidate = nullptr;
    for (const CoinTypeData& type : coinTypes) {
        if (type.incomeLevel > level) {
            break;
        }
        candidate = &type;
    }
    if (!candidate || candidate == _currentCoinObjectData) {
        return;
    }
    // Points into coinTypes, so resizing that vector would leave it dangling.
    _currentCoinObjectData = candidate;
    OnCoinObjectChange.Raise(*candidate);
}

} // namespace Controllers
