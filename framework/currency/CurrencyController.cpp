/*
 * Changes the player's balance and keeps the screen and the store in step with it. Each accepted
 * change updates the currency record, raises OnMoneyChanged with the new balance and then saves.
 * Income also adds to a tally for the current level, which returns to zero at each level start;
 * spending leaves that tally alone. Awake must have found the record before money moves.
 */
#include "framework/currency/CurrencyController.h"

#include "framework/currency/MoneyText.h"
#include "framework/data/DataController.h"
#include "framework/data/DataObjectKey.h"
#include "framework/levels/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/store/DeviceStore.h"

#include <fmt/format.h>

namespace Keystone::Scripts::Currency {

using Data::Management::DataController;
using Data::Management::DataObjectKey;

void CurrencyController::Awake() {
    if (DataController::InstanceExists()) {
        // at() throws when the list is empty, so missing currency data shows up here and not at
        // the first payment.
        currencyData = DataController::Instance().currencyDataWrapper.data.at(0);
    }
}

void CurrencyController::Start() {
    _levelStartSubscription = LevelManagement::LevelManager::OnLevelStart.Add(
        [this](LevelManagement::Level& level) { OnLevelStartMethod(level); });
}

void CurrencyController::OnLevelStartMethod(LevelManagement::Level&) {
    _currentLevelEarnedMoney = 0.f;
}

// Adds the value as given, without the rounding AddMoney applies. The label is optional and
// appears at pos.
void CurrencyController::AddMoneyForSlotObject(float value, const glm::vec3& pos) {
    currencyData->currentMoney += value;
    OnMoneyChanged.Raise(currencyData->currentMoney);
    _currentLevelEarnedMoney += value;
    if (showEarnLabel) {
        showEarnLabel(EarnLabelText(value), pos);
    }
    Save();
}

void CurrencyController::RemoveMoney(float valueToExtract) {
    // Written so that a NaN amount is refused too.
    if (!(valueToExtract <= currencyData->currentMoney)) {
        return;
    }
    // Rounding the remainder keeps float subtraction from leaving stray fractions of a cent.
    // Spending the exact balance is allowed.
    currencyData->currentMoney = MoneyText::RoundToCents(currencyData->currentMoney - valueToExtract);
    OnMoneyChanged.Raise(currencyData->currentMoney);
    Save();
    // Money is only spent on purchases, which a player remembers: synced to the disk, with what was bought
    // when the buyer's transaction ends.
    engine::DeviceStore::CommitSynced();
}

void CurrencyController::AddMoney(float valueToAdd) {
    const float rounded = MoneyText::RoundToCents(valueToAdd);
    currencyData->currentMoney += rounded;
    OnMoneyChanged.Raise(currencyData->currentMoney);
    // Counts the rounded amount, so the tally matches what was credited.
    _currentLevelEarnedMoney += rounded;
    Save();
}

void CurrencyController::Save() {
    // Without a data controller the new balance lives in memory only.
    if (!DataController::InstanceExists()) {
        engine::Log::Warning("Couldn't find the data controller so can't save.");
        return;
    }
    DataController& controller = DataController::Instance();
    controller.Save(DataObjectKey::Currency, controller.currencyDataWrapper);
}

std::string CurrencyController::EarnLabelText(float value) {
    return fmt::format("${}", MoneyText::DefaultText(value));
}

} // namespace Keystone::Scripts::Currency
