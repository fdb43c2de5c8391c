/*
 * Turns a click on an upgrade button into a higher stored level and applies that level to the
 * machine. Awake takes the saved records and Start finds the buttons, then replays the stored
 * levels through SetUpgradesAtStart. A click runs through Click, which either takes money or waits
 * for a rewarded video; both ways end in UpgradeAction, which raises the level, applies it, raises
 * the event, saves and refreshes the buttons. The level in a record is the only state behind
 * price, speed and cap, so these are worked out afresh each time they are needed. Every lookup
 * goes through Record, so code that can run without loaded records first checks that _upgradeDatas
 * is not empty.
 */
#include "economy/PlayerUpgradeController.h"

#include "ad_features/VantorAdProvider.h"
#include "economy/UpgradeButton.h"
#include "framework/currency/CurrencyController.h"
#include "framework/currency/MoneyText.h"
#include "framework/data/DataController.h"
#include "framework/data/DataObjectKey.h"
#include "gameplay/machine/MachineRotationController.h"
#include "gameplay/machine/MachineUnlockController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/resources/DataError.h"
#include "platform/routine/Routine.h"
#include "platform/store/StoreTransaction.h"
#include "platform/tween/Tweens.h"
#include "publisher/services/AdsManager.h"
#include "publisher/services/VTManager.h"
#include "screens/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace Controllers {

namespace {

using Keystone::Scripts::Currency::CurrencyController;
using Keystone::Scripts::Data::Management::DataController;

// Prices round up when shortened, so a button never reads as cheaper than it is.
std::string PriceText(float cost) {
    return Keystone::Scripts::Currency::MoneyText::CompactDollars(cost, true);
}

// Sums the increases level by level: a row adds its increase once for each level the upgrade has
// climbed past minLevel, up to maxLevel. With base 100, rows 0-10 at 5 and 10-20 at 8, level 12
// costs 100 + 10*5 + 2*8 = 166. A level equal to minLevel adds nothing for that row, so adjoining
// rows may share a boundary without counting it twice. Past the last row the price stays flat.
float CostOf(float base, const std::vector<UpgradeIncreaseDataCost>& rows, int level) {
    float cost = base;
    for (const UpgradeIncreaseDataCost& row : rows) {
        if (row.minLevel < level) {
            cost += row.increaseCostValue *
                    static_cast<float>(std::min(row.maxLevel - row.minLevel, level - row.minLevel));
        }
    }
    return cost;
}

// Slots see the knife pass from how far the centre turned since the last frame, and a turn of half a
// revolution or more reads the wrong way round: a quarter of a turn a frame at 40 frames a second, in
// turbo, is as fast as the machine goes.
constexpr double kFastestTurn = 90.0 * 40.0; // degrees a second

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

// The reference is taken by value, so the coroutine keeps its own copy across the wait, and it is
// tested again afterwards because the object may have gone in the meantime.
engine::Routine HideAfter(engine::Ref<engine::GameObject> fx, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (fx) {
        fx->SetActive(false);
    }
}

} // namespace

void PlayerUpgradeController::Awake() {
    // Money can change while no records are loaded; a refresh would then make Record throw, hence
    // the check.
    _moneySubscription = CurrencyController::OnMoneyChanged.Add([this](float) {
        if (!_upgradeDatas.empty()) {
            UpdateButtonsStatesAndTexts();
        }
    });
    // Without saved records there is nothing to price or apply; the events still serve as a source.
    if (!DataController::InstanceExists() && scene().FindObjectsOfType<DataController>().empty()) {
        engine::Log::Warning("PlayerUpgradeController: no data controller, upgrades stay as they are.");
        return;
    }
    // The list holds shared pointers to the same records as the wrapper. A level raised through
    // Record is therefore already in what SaveData writes, with no copying back.
    _upgradeDatas = DataController::Instance().upgradeDataWrapper.data;
}

void PlayerUpgradeController::Start() {
    // Gives null both for an unassigned button and for one without the component; the refresh then
    // leaves that button's face alone.
    const auto upgradeButtonOf = [](const engine::Ref<engine::Button>& button) -> UI::UpgradeButton* {
        return button ? button->GetComponent<UI::UpgradeButton>() : nullptr;
    };
    _slotButton = upgradeButtonOf(slotUpgradeButton);
    _speedButton = upgradeButtonOf(speedUpgradeButton);
    _incomeButton = upgradeButtonOf(incomeUpgradeButton);

    const auto addClick = [this](const engine::Ref<engine::Button>& button, Kind kind) {
        if (button) {
            _clickSubscriptions.push_back(button->onClick.Add([this, kind] { Click(kind); }));
        }
    };
    addClick(speedUpgradeButton, Kind::Speed);
    addClick(incomeUpgradeButton, Kind::Income);
    addClick(slotUpgradeButton, Kind::Slot);
    // Read before SetUpgradesAtStart, whose refresh picks the button faces from this flag.
    _rewardedAvailable = RewardedAvailable();
    if (!_upgradeDatas.empty()) {
        SetUpgradesAtStart();
    }
}

bool PlayerUpgradeController::RewardedAvailable() {
    const Vantor::VTManager* hub = Vantor::VTManager::instance.Get();
    const Vantor::AdsManager* ads = hub ? hub->adsManager.Get() : nullptr;
    return !ads || ads->IsRewardBasedVideo();
}

// Polls each frame but redraws only when the answer flips, so an idle frame costs one comparison.
void PlayerUpgradeController::Update() {
    const bool available = RewardedAvailable();
    if (available != _rewardedAvailable) {
        _rewardedAvailable = available;
        if (!_upgradeDatas.empty()) {
            UpdateButtonsStatesAndTexts();
        }
    }
}

// Empty entries are skipped. The whole list is walked even after a match, so that a duplicate id
// is reported instead of the first record silently winning. The result can be changed although the
// method is const, because only the pointers are const here, not the records.
Storage::UpgradeData& PlayerUpgradeController::Record(int dataId) const {
    Storage::UpgradeData* found = nullptr;
    int count = 0;
    for (const auto& record : _upgradeDatas) {
        if (record && record->dataId == dataId) {
            found = record.get();
            ++count;
        }
    }
    if (count != 1) {
        throw engine::DataError("\"upgrade-data\": expected exactly one record with dataId " +
                                std::to_string(dataId) + ", found " + std::to_string(count));
    }
    return *found;
}

// Prices the step from the stored level to the next, so it must be read before the level is
// raised. An unknown id returns 0 before any record is looked up, so it does not throw.
float PlayerUpgradeController::CalculateCurrentCost(int dataId) const {
    if (dataId == slotDataId) {
        return CostOf(slotBaseCost, slotIncreaseCosts, Record(dataId).level);
    }
    if (dataId == speedDataId) {
        return CostOf(speedBaseCost, speedIncreaseCosts, Record(dataId).level);
    }
    if (dataId == incomeDataId) {
        return CostOf(incomeBaseCost, incomeIncreaseCosts, Record(dataId).level);
    }
    return 0.f;
}

// Growth is linear, not compound: each level adds the same share of baseSpeed, counted from level
// 1. With baseSpeed 200 and 10 percent, level 4 gives 200 * (0.1 * 3 + 1) = 260, and level 0,
// which the stored range allows, gives 180.
float PlayerUpgradeController::RotationSpeedForLevel(int level) const {
    return baseSpeed * ((speedIncreasePercentageEachLevel / 100.f) * static_cast<float>(level - 1) + 1.f);
}

// Solves RotationSpeedForLevel for the level at which the speed in turbo reaches kFastestTurn.
// With baseSpeed 200, 10 percent and turbo 2, a level adds 20, so (3600 / 2 - 200) / 20 = 80
// levels above the first, and the cap is 81: 1800 degrees a second, 3600 in turbo. A turbo
// multiplier below 1 counts as 1, as the machine also runs without turbo.
int PlayerUpgradeController::SpeedLevelCap() const {
    constexpr int kMax = std::numeric_limits<int>::max();
    const double turbo =
        machineRotationController ? std::max(1.0, double{machineRotationController->turboSpeedMultiplier}) : 1.0;
    const double perLevel = double{baseSpeed} * double{speedIncreasePercentageEachLevel} / 100.0;
    // Written as a negation so that a NaN step also ends here instead of reaching the division.
    if (!(perLevel > 0.0)) {
        return kMax; // the speed does not grow with the level
    }
    const double levelsAbove1 = std::floor((kFastestTurn / turbo - double{baseSpeed}) / perLevel);
    // Clamped while still a double, because converting a value outside the int range is undefined.
    // The lower bound keeps level 1 reachable even when baseSpeed alone is already too fast.
    return static_cast<int>(std::clamp(levelsAbove1 + 1.0, 1.0, double{kMax}));
}

bool PlayerUpgradeController::CanUpgrade(Kind kind) const {
    const int level = Record(DataIdOf(kind)).level;
    // Keeps the increment in UpgradeAction from overflowing, whichever upgrade it is.
    if (level == std::numeric_limits<int>::max()) {
        return false;
    }
    switch (kind) {
    case Kind::Slot:
        // Slots have no level cap of their own: the machine decides, and without a machine
        // controller they stay open.
        return !(machineUnlockController && machineUnlockController->IsAllSlotsUnlocked());
    case Kind::Speed:
        return level < SpeedLevelCap();
    case Kind::Income:
        break;
    }
    return incomeIncreaseCosts.empty() || level < incomeIncreaseCosts.back().maxLevel;
}

// Picks the same controller that Click charges, so the balance shown against a price is the one
// that pays it.
float PlayerUpgradeController::Balance() const {
    return currencyController ? currencyController->Money() : CurrencyController::Instance().Money();
}

int PlayerUpgradeController::DataIdOf(Kind kind) const {
    switch (kind) {
    case Kind::Slot:
        return slotDataId;
    case Kind::Speed:
        return speedDataId;
    case Kind::Income:
        break;
    }
    return incomeDataId;
}

// The component that switches faces, cached in Start; ControlOf gives the engine button that
// receives the press. Either may be null.
UI::UpgradeButton* PlayerUpgradeController::ButtonOf(Kind kind) const {
    switch (kind) {
    case Kind::Slot:
        return _slotButton.Get();
    case Kind::Speed:
        return _speedButton.Get();
    case Kind::Income:
        break;
    }
    return _incomeButton.Get();
}

engine::Button* PlayerUpgradeController::ControlOf(Kind kind) const {
    switch (kind) {
    case Kind::Slot:
        return slotUpgradeButton.Get();
    case Kind::Speed:
        return speedUpgradeButton.Get();
    case Kind::Income:
        break;
    }
    return incomeUpgradeButton.Get();
}

// This and the two methods below act as a tap would, price or advertisement included; the methods
// ending in UpgradeAction skip that step.
void PlayerUpgradeController::UpgradeSlot() {
    Click(Kind::Slot);
}

void PlayerUpgradeController::UpgradeSpeed() {
    Click(Kind::Speed);
}

void PlayerUpgradeController::UpgradeIncome() {
    Click(Kind::Income);
}

void PlayerUpgradeController::Click(Kind kind) {
    // A button at the top of its range is not pressable; a click that comes anyway takes nothing.
    if (!CanUpgrade(kind)) {
        return;
    }
    if (audioManager && audioSource) {
        audioManager->Play("ButtonPress", *audioSource, false);
    }
    const float cost = CalculateCurrentCost(DataIdOf(kind));
    const UI::UpgradeButton* button = ButtonOf(kind);
    if (button && button->IsAdActive()) {
        Vantor::VantorAdProvider* provider = Vantor::VantorAdProvider::instance.Get();
        // Only announces that no video is ready. The provider is still asked below, and its
        // callback alone decides about the upgrade.
        if (!RewardedAvailable()) {
            OnNoRewardedVideo.Raise();
        }
        if (!provider) {
            return;
        }
        // The answer arrives later, when this controller may already be gone, so the callback
        // holds a reference it can test instead of a bare this.
        const engine::Ref<PlayerUpgradeController> self = this;
        provider->ShowReward([self, kind](bool rewarded) {
            if (rewarded && self) {
                self->UpgradeAction(kind, true);
            }
        });
        return;
    }
    // The price and the level it buys reach the disk together, or neither does.
    engine::StoreTransaction together;
    (currencyController ? *currencyController : CurrencyController::Instance()).RemoveMoney(cost);
    UpgradeAction(kind, false);
}

// Applies the level without charging. The flag only decides whether moneyLevel rises too; this
// holds for the two methods below as well.
void PlayerUpgradeController::SlotUpgradeAction(bool isUpgradeWithReward) {
    UpgradeAction(Kind::Slot, isUpgradeWithReward);
}

void PlayerUpgradeController::SpeedUpgradeAction(bool isUpgradeWithReward) {
    UpgradeAction(Kind::Speed, isUpgradeWithReward);
}

void PlayerUpgradeController::IncomeUpgradeAction(bool isUpgradeWithReward) {
    UpgradeAction(Kind::Income, isUpgradeWithReward);
}

void PlayerUpgradeController::UpgradeAction(Kind kind, bool isUpgradeWithReward) {
    // A reward may come back after the level reached its top another way.
    if (!CanUpgrade(kind)) {
        return;
    }
    Storage::UpgradeData& record = Record(DataIdOf(kind));
    ++record.level;
    // moneyLevel counts the steps not earned by a reward, so it can lag behind level. It has its
    // own overflow check because CanUpgrade looks at level only.
    if (!isUpgradeWithReward && record.moneyLevel < std::numeric_limits<int>::max()) {
        ++record.moneyLevel;
    }
    const int level = record.level;
    switch (kind) {
    case Kind::Slot:
        if (machineUnlockController) {
            machineUnlockController->UnlockSlot();
        }
        // The second argument tells listeners a live upgrade (false) from the replay of a stored
        // level at start (true).
        SlopUpgradeEvent.Raise(level, false);
        break;
    case Kind::Speed:
        if (machineRotationController) {
            machineRotationController->SetBaseRotationSpeed(RotationSpeedForLevel(level));
        }
        SpeedUpgradeEvent.Raise(level, false);
        break;
    case Kind::Income:
        IncomeUpgradeEvent.Raise(level, false);
        break;
    }
    SaveData();
    // Needed although a payment already caused a refresh through OnMoneyChanged: that one ran
    // before the level rose and showed the old price.
    UpdateButtonsStatesAndTexts();
    PlayPressAnimation(ControlOf(kind));
    ShowUpgradeFx();
}

void PlayerUpgradeController::PlayPressAnimation(engine::Button* button) {
    // An upgrade may be applied with no button assigned; only the animation is then left out.
    if (!button) {
        return;
    }
    engine::Transform& transform = button->transform();
    const glm::vec3 scale = transform.LocalScale();
    engine::Tweens::Scale(transform, scale * 0.95f, 0.1f).OnComplete([&transform, scale] {
        engine::Tweens::Scale(transform, scale, 0.1f);
    });
}

void PlayerUpgradeController::ShowUpgradeFx() {
    if (!upgradeFx) {
        return;
    }
    upgradeFx->SetActive(true);
    StartRoutine(HideAfter(upgradeFx, 1.f));
}

// Writes the whole wrapper, so all upgrade records are stored at once whichever of them changed.
void PlayerUpgradeController::SaveData() {
    DataController& data = DataController::Instance();
    data.Save(Keystone::Scripts::Data::Management::DataObjectKey::UpgradeData, data.upgradeDataWrapper);
}

void PlayerUpgradeController::UpdateButtonsStatesAndTexts() {
    const float balance = Balance();

    // Slot: pressability only changes at "MAX".
    const int slotLevel = Record(slotDataId).level;
    SetText(slotLevelText, std::to_string(slotLevel));
    if (machineUnlockController && machineUnlockController->IsAllSlotsUnlocked()) {
        if (slotUpgradeButton) {
            slotUpgradeButton->SetInteractable(false);
        }
        if (slotIconImage) {
            slotIconImage->SetSprite(slotInActiveIcon);
        }
        SetText(slotCostText, "MAX");
    } else if (UI::UpgradeButton* button = _slotButton.Get()) {
        const float cost = GetUnlockSlotCost();
        // A price of 50 with a balance of 30 shows the advertisement if one is ready, otherwise
        // the price on a greyed button. With 50 or more the money face is pressable.
        if (cost <= balance || !_rewardedAvailable) {
            button->ActivateMoney();
            button->Activate(cost <= balance);
            SetText(slotCostText, PriceText(cost));
        } else {
            button->ActivateAd();
            button->Activate(true);
        }
    }
    SetText(slotLevelText, std::to_string(slotLevel));

    // Income: even levels below the cap are offered for an advertisement only.
    const int incomeLevel = Record(incomeDataId).level;
    const int cap = incomeIncreaseCosts.empty() ? 0 : incomeIncreaseCosts.back().maxLevel;
    if (UI::UpgradeButton* button = _incomeButton.Get()) {
        // With a cap of 10, level 4 shows the advertisement even to a player who could pay, level
        // 5 shows a price, and level 10 is even but falls to the other branch, which greys the
        // button and writes "MAX".
        if (incomeLevel < cap && incomeLevel % 2 == 0) {
            button->ActivateAd();
            button->Activate(true);
        } else {
            const float cost = GetIncomeUpgradeCost();
            button->ActivateMoney();
            button->Activate(cost <= balance && incomeLevel < cap);
            SetText(incomeCostText, incomeLevel < cap ? PriceText(cost) : std::string("MAX"));
        }
    }
    SetText(incomeLevelText, std::to_string(incomeLevel));

    // Speed: from level 2 on a short balance offers the advertisement; it stops where the machine
    // turns as fast as it can.
    const int speedLevel = Record(speedDataId).level;
    if (UI::UpgradeButton* button = _speedButton.Get()) {
        const float cost = GetSpeedUpgradeCost();
        // Tested before the balance, so that a speed at its cap reads "MAX" however much money
        // there is.
        if (!CanUpgrade(Kind::Speed)) {
            button->ActivateMoney();
            button->Activate(false);
            SetText(speedCostText, "MAX");
        } else if (cost <= balance || speedLevel < 2 || !_rewardedAvailable) {
            button->ActivateMoney();
            button->Activate(cost <= balance);
            SetText(speedCostText, PriceText(cost));
        } else {
            button->ActivateAd();
            button->Activate(true);
        }
    }
    SetText(speedLevelText, std::to_string(speedLevel));
}

void PlayerUpgradeController::SetUpgradesAtStart() {
    // Comes first, so that the slot loop and the speed below work from levels already in range.
    bool clamped = ClampStoredLevels();
    Storage::UpgradeData& slot = Record(slotDataId);
    if (machineUnlockController) {
        int unlocked = 0;
        // Unlocks one slot per stored level and stops early when the machine is full. If level 12
        // is stored, the machine fills after 9 and the price table ends at 10, the level becomes
        // max(9, 10) = 10.
        while (unlocked < slot.level && !machineUnlockController->IsAllSlotsUnlocked()) {
            machineUnlockController->UnlockSlot();
            ++unlocked;
        }
        // No purchase goes past the last slot, nor past the end of the price table, so a level beyond
        // both was never played.
        const int highest =
            std::max(unlocked, slotIncreaseCosts.empty() ? 0 : slotIncreaseCosts.back().maxLevel);
        if (slot.level > highest) {
            engine::Log::Warning("\"upgrade-data\": slot level {} is beyond the machine's slots; it is {}",
                                 slot.level, highest);
            slot.level = highest;
            clamped = true;
        }
    }
    if (clamped) {
        // So the store holds what is played, and a later purchase starts from it.
        SaveData();
    }
    const int slotLevel = slot.level;
    SlopUpgradeEvent.Raise(slotLevel, true);

    IncomeUpgradeEvent.Raise(Record(incomeDataId).level, true);

    const int speedLevel = Record(speedDataId).level;
    if (machineRotationController) {
        // The machine gets its speed before the event is raised, as in UpgradeAction, so listeners
        // find it already applied.
        machineRotationController->SetBaseRotationSpeed(RotationSpeedForLevel(speedLevel));
    }
    SpeedUpgradeEvent.Raise(speedLevel, true);

    UpdateButtonsStatesAndTexts();
}

bool PlayerUpgradeController::ClampStoredLevels() {
    // Play never lowers a level, income stops at the end of its table and speed where the machine turns
    // as fast as it can; slots are checked as they unlock.
    const int incomeCap = incomeIncreaseCosts.empty() ? std::numeric_limits<int>::max()
                                                      : std::max(0, incomeIncreaseCosts.back().maxLevel);
    // Each upper bound is at least 0, which std::clamp needs: its result is undefined when the
    // upper bound lies below the lower one.
    const struct {
        int dataId;
        int highest;
    } ranges[] = {{slotDataId, std::numeric_limits<int>::max()},
                  {speedDataId, SpeedLevelCap()},
                  {incomeDataId, incomeCap}};
    bool clamped = false;
    for (const auto& range : ranges) {
        Storage::UpgradeData& record = Record(range.dataId);
        // With a speed cap of 81, a stored 200 becomes 81 and a stored -3 becomes 0. The change is
        // made in memory only; the caller saves when the result is true.
        const int level = std::clamp(record.level, 0, range.highest);
        if (level != record.level) {
            engine::Log::Warning(
                "\"upgrade-data\": stored level {} of upgrade {} is out of its range; it is {}", record.level,
                range.dataId, level);
            record.level = level;
            clamped = true;
        }
    }
    return clamped;
}

bool PlayerUpgradeController::BuyCheapestAffordable() {
    const float balance = Balance();
    std::optional<Kind> best;
    float bestCost = 0.f;
    for (const Kind kind : {Kind::Slot, Kind::Speed, Kind::Income}) {
        engine::Button* control = ControlOf(kind);
        const UI::UpgradeButton* button = ButtonOf(kind);
        // Only buttons a player could press right now count, and those on their advertisement face
        // are passed over because they take no money.
        if (!control || !control->gameObject().ActiveInHierarchy() || !control->IsInteractable() || !button ||
            button->IsAdActive()) {
            continue;
        }
        if (kind == Kind::Slot && machineUnlockController && machineUnlockController->IsAllSlotsUnlocked()) {
            continue;
        }
        const float cost = CalculateCurrentCost(DataIdOf(kind));
        // The strict comparison leaves a tie with the earlier kind, in the order slot, speed,
        // income. With a balance of 45 and prices 50, 40 and 40, slot is too dear, speed is taken
        // and income does not replace it.
        if (cost <= balance && (!best || cost < bestCost)) {
            best = kind;
            bestCost = cost;
        }
    }
    if (!best) {
        return false;
    }
    // Through the button, so the purchase takes the same path as a tap.
    ControlOf(*best)->onClick.Raise();
    return true;
}

} // namespace Controllers
