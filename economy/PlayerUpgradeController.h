#pragma once

#include "framework/data/UpgradeData.h"
#include "gameplay/machine/UpgradeEvents.h"
#include "gameplay/stage/UpgradeIncreaseDataCost.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
}
namespace Keystone::Scripts::Currency {
class CurrencyController;
}
namespace UI {
class UpgradeButton;
}

namespace Controllers {

class AudioManager;
class MachineRotationController;
class MachineUnlockController;

// Prices, applies and stores the slot, speed and income upgrades, and keeps their three buttons in the
// right state, raising the upgrade events as levels change. A button charges money, or offers the
// upgrade for a rewarded advertisement.
class PlayerUpgradeController : public UpgradeEvents {
public:
    // A button on its advertisement face was pressed while no rewarded advertisement could be shown.
    static inline engine::Event<> OnNoRewardedVideo;

    std::vector<UpgradeIncreaseDataCost> slotIncreaseCosts;
    engine::Ref<MachineUnlockController> machineUnlockController;
    int slotDataId = 0;
    float slotBaseCost = 0.f;

    std::vector<UpgradeIncreaseDataCost> speedIncreaseCosts;
    engine::Ref<MachineRotationController> machineRotationController;
    int speedDataId = 1;
    float speedBaseCost = 0.f;
    float baseSpeed = 0.f;
    float speedIncreasePercentageEachLevel = 0.f;

    // The last row's maxLevel is also the income level cap.
    std::vector<UpgradeIncreaseDataCost> incomeIncreaseCosts;
    engine::Ref<Keystone::Scripts::Currency::CurrencyController> currencyController;
    int incomeDataId = 2;
    float incomeBaseCost = 0.f;

    engine::Ref<engine::Button> slotUpgradeButton;
    engine::Ref<engine::Text> slotLevelText;
    engine::Ref<engine::Text> slotCostText;
    engine::Ref<engine::Image> slotIconImage;
    engine::SpritePtr slotActiveIcon;
    engine::SpritePtr slotInActiveIcon;

    engine::Ref<engine::Button> speedUpgradeButton;
    engine::Ref<engine::Text> speedLevelText;
    engine::Ref<engine::Text> speedCostText;
    engine::Ref<engine::Image> speedIconImage;
    engine::SpritePtr speedActiveIcon;
    engine::SpritePtr speedInActiveIcon;

    engine::Ref<engine::Button> incomeUpgradeButton;
    engine::Ref<engine::Text> incomeLevelText;
    engine::Ref<engine::Text> incomeCostText;
    engine::Ref<engine::Image> incomeIconImage;
    engine::SpritePtr incomeActiveIcon;
    engine::SpritePtr incomeInActiveIcon;

    engine::Ref<engine::GameObject> upgradeFx;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<engine::AudioSource> audioSource;

    // Price of the next level of the upgrade with this record id; 0 for an id of no upgrade.
    float CalculateCurrentCost(int dataId) const;
    float GetUnlockSlotCost() const { return CalculateCurrentCost(slotDataId); }
    float GetSpeedUpgradeCost() const { return CalculateCurrentCost(speedDataId); }
    float GetIncomeUpgradeCost() const { return CalculateCurrentCost(incomeDataId); }

    void UpgradeSlot();
    void UpgradeSpeed();
    void UpgradeIncome();
    void SlotUpgradeAction(bool isUpgradeWithReward);
    void SpeedUpgradeAction(bool isUpgradeWithReward);
    void IncomeUpgradeAction(bool isUpgradeWithReward);

    void UpdateButtonsStatesAndTexts();
    // Re-applies the stored levels, first brought into the range play can reach.
    void SetUpgradesAtStart();
    void SaveData();

    // Buys, with money, the cheapest upgrade whose button is shown, takes money and is pressable now.
    // False when nothing is affordable.
    bool BuyCheapestAffordable();

    // The record of an upgrade; throws engine::DataError unless exactly one record has the id.
    Storage::UpgradeData& Record(int dataId) const;

    // The base rotation speed a speed level gives.
    float RotationSpeedForLevel(int level) const;
    // The highest speed level: the fastest the machine can turn and still throw its coins.
    int SpeedLevelCap() const;

    void Awake() override;
    void Start() override;
    // Follows whether a rewarded advertisement can be shown: while none can, a button that has a price
    // shows it instead of its advertisement face.
    void Update() override;

private:
    // True without an advertising manager to ask (nothing then says an advertisement is missing).
    static bool RewardedAvailable();
    enum class Kind { Slot, Speed, Income };

    // Brings the stored levels into the range play can reach; true when one changed.
    bool ClampStoredLevels();
    // False at the top of the upgrade's range: its button is not pressable and a click does nothing.
    bool CanUpgrade(Kind kind) const;

    void Click(Kind kind);
    void UpgradeAction(Kind kind, bool isUpgradeWithReward);
    int DataIdOf(Kind kind) const;
    UI::UpgradeButton* ButtonOf(Kind kind) const;
    engine::Button* ControlOf(Kind kind) const;
    float Balance() const;
    void PlayPressAnimation(engine::Button* button);
    void ShowUpgradeFx();

    std::vector<std::shared_ptr<Storage::UpgradeData>> _upgradeDatas;
    engine::Ref<UI::UpgradeButton> _slotButton;
    engine::Ref<UI::UpgradeButton> _speedButton;
    engine::Ref<UI::UpgradeButton> _incomeButton;
    engine::Subscription _moneySubscription;
    std::vector<engine::Subscription> _clickSubscriptions;
    bool _rewardedAvailable = true;
};

} // namespace Controllers
