#pragma once

#include "gameplay/machine/CoinTypeData.h"
#include "gameplay/machine/UpgradeEvents.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

#include <string>
#include <vector>

namespace UI {
class UpgradeInfoPanel;
}

namespace Controllers {

// Chooses the coin type the slots throw from the income upgrade level: the last type whose incomeLevel
// the level has reached. coinTypes is sorted when the controller wakes and fixed from then on.
class MachineCoinTypeController : public engine::Component {
public:
    using CoinTypeData = Gameplay::MainSlotMachine::CoinTypeData;

    engine::Event<const CoinTypeData&> OnCoinObjectChange;

    engine::Ref<UpgradeEvents> playerUpgradeController;
    engine::Ref<UI::UpgradeInfoPanel> coinUpdatePanel;
    std::vector<CoinTypeData> coinTypes;
    std::string coinUpdateUIText = "New Coin";

    // The type in use, or null.
    const CoinTypeData* CurrentCoinObjectData() const { return _currentCoinObjectData; }

    void OnIncomeUpgrade(int level, bool isAtStart);

    void Awake() override;

private:
    const CoinTypeData* _currentCoinObjectData = nullptr;
    engine::Subscription _incomeUpgradeSubscription;
};

} // namespace Controllers
