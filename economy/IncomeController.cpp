/*
 * Runs one money target at a time, keeping its progress in the store instead of a field. A payment
 * adds to the stored gain and to the player's balance, a check compares that gain with the target
 * held in memory, and preparing the next target enlarges it and clears the gain. A passing check
 * resets nothing, so the next target has to be prepared before checking again, or the completion
 * event is raised twice.
 */
#include "economy/IncomeController.h"

#include "framework/currency/CurrencyController.h"
#include "framework/data/DataManager.h"
#include "framework/tools/SaturatingAdd.h"
#include "platform/core/Scene.h"
#include "platform/store/StoreTransaction.h"

#include <stdexcept>
#include <string>

namespace Controllers {

using Keystone::Scripts::Currency::CurrencyController;
using Keystone::Scripts::Data::Management::DataManager;
using Keystone::Scripts::Tools::SaturatingAdd;

void IncomeController::Awake() {
    Init();
}

void IncomeController::Init() {
    if (!_instance) {
        // The first controller to initialise keeps the place; later ones leave it alone.
        _instance = *this;
    }
    SetTargetMoney();
}

void IncomeController::SetTargetMoney() {
    const float stored = DataManager::GetAtLeast<float>(kTargetTotalMoneyKey, 0.f);
    _targetMoney = stored > 0.f ? stored : CalculateTargetMoney();
}

float IncomeController::CalculateTargetMoney() {
    float total = DataManager::GetAtLeast<float>(kTargetTotalMoneyKey, 0.f);
    if (total == 0.f) {
        _targetMoney = startMoney;
        DataManager::Save(kTargetTotalMoneyKey, startMoney);
        return startMoney;
    }
    const int step = SaturatingAdd(DataManager::GetAtLeast<int>(kTargetMoneyIndexKey, 0), 1);
    const IncomeUpgradeData* row = nullptr;
    for (const IncomeUpgradeData& candidate : increaseData) {
        if (candidate.minLevel <= step && step <= candidate.maxLevel) {
            // Rows must not overlap. The throw comes before either save, so the stored target and
            // counter stay as they were.
            if (row) {
                throw std::logic_error("IncomeController: more than one increase row covers step " +
                                       std::to_string(step));
            }
            row = &candidate;
        }
    }
    // A step outside the table keeps the old target and the old counter.
    if (!row) {
        return total;
    }
    total += row->increase;
    DataManager::Save(kTargetTotalMoneyKey, total);
    DataManager::Save(kTargetMoneyIndexKey, SaturatingAdd(step, 1));
    return total;
}

void IncomeController::SaveGainMoney(float money) {
    // The target's progress and the money paid belong together.
    engine::StoreTransaction together;
    DataManager::Save(kGainTargetMoneyKey, DataManager::GetAtLeast<float>(kGainTargetMoneyKey, 0.f) + money);
    CurrencyController::Instance().AddMoneyForSlotObject(money, transform().Position());
}

float IncomeController::GetGainMoney() const {
    return DataManager::GetAtLeast<float>(kGainTargetMoneyKey, 0.f);
}

void IncomeController::CheckTargetMoney(bool& isComplete) {
    const float gain = DataManager::GetAtLeast<float>(kGainTargetMoneyKey, 0.f);
    if (gain < _targetMoney) {
        isComplete = false;
        return;
    }
    isComplete = true;
    OnCompleteTargetMoney.Raise(_targetMoney);
}

void IncomeController::PrepareNextTargetMoney() {
    // The result can be dropped because SetTargetMoney reads the saved total back. Clearing the
    // gain discards any surplus: 120 gained towards 100 restarts at 0.
    CalculateTargetMoney();
    SetTargetMoney();
    DataManager::Save(kGainTargetMoneyKey, 0.f);
}

float IncomeController::GetProgressPercent() const {
    // With 50 gained of 200: 50 * 100 / 200 * 0.01 = 0.25.
    return GetGainMoney() * 100.f / _targetMoney * 0.01f;
}

void IncomeController::SaveGainTargetMoney() {
    CurrencyController::Instance().AddMoneyForSlotObject(_targetMoney, transform().Position());
}

} // namespace Controllers
