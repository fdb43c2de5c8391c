#include "framework/data/DataController.h"

#include "framework/data/DataObjectKey.h"
#include "framework/tools/GenerateNewDataModel.h"

#include <stdexcept>

namespace Keystone::Scripts::Data::Management {
namespace {

// Values that parse but that no play can produce: money below zero, negative upgrade levels.
bool InRange(const DataModel::CurrencyData& money) { return money.currentMoney >= 0.f; }
bool InRange(const Storage::UpgradeData& upgrade) { return upgrade.level >= 0 && upgrade.moneyLevel >= 0; }
bool InRange(const Storage::TutorialData&) { return true; }

template <typename T>
bool HasRecord(const std::optional<Wrappers::DataWrapper<T>>& stored, std::size_t index) {
    return stored && index < stored->data.size() && stored->data[index] && InRange(*stored->data[index]);
}

template <typename T> void RequireConfigured(const Wrappers::DataWrapper<T>& wrapper, std::size_t minimum) {
    bool complete = wrapper.data.size() >= minimum;
    for (const auto& record : wrapper.data) {
        complete = complete && record != nullptr;
    }
    if (!complete) {
        throw std::logic_error("DataController: the configured records of \"" + wrapper.DataKey +
                               "\" are missing");
    }
}

} // namespace

void DataController::Awake() {
    Instance().Load();
}

void DataController::Load() {
    currencyDataWrapper.DataKey = DataObjectKey::Currency;
    upgradeDataWrapper.DataKey = DataObjectKey::UpgradeData;
    tutorialDataWrapper.DataKey = DataObjectKey::TutorialData;
    LoadMoney();
    LoadRecords(upgradeDataWrapper);
    LoadRecords(tutorialDataWrapper);
}

void DataController::LoadMoney() {
    using Stored = Wrappers::DataWrapper<DataModel::CurrencyData>;
    const std::string_view key = DataObjectKey::Currency;
    RequireConfigured(currencyDataWrapper, 1);
    const DataModel::CurrencyData& configured = *currencyDataWrapper.data[0];

    std::optional<Stored> stored = DataManager::GetWithJson<Stored>(key);
    if (stored && !HasRecord(stored, 0)) {
        DataManager::SetAside(key, "holds no readable money record");
        stored.reset();
    }
    if (!stored) {
        // First start: the configured record, with the money of a new player.
        Save(key, currencyDataWrapper);
        stored = DataManager::GetWithJson<Stored>(key);
        if (!HasRecord(stored, 0)) {
            throw std::logic_error("DataController: the configured money record cannot be stored");
        }
        stored->data[0]->currentMoney = configured.initialValue;
        Save(key, *stored);
    }
    currencyDataWrapper.data[0] = Tools::GenerateNewDataModel(*stored->data[0], configured.name);
}

template <typename T> void DataController::LoadRecords(Wrappers::DataWrapper<T>& wrapper) {
    const std::string key = wrapper.DataKey;
    RequireConfigured(wrapper, 0);

    std::optional<Wrappers::DataWrapper<T>> stored = DataManager::GetWithJson<Wrappers::DataWrapper<T>>(key);
    if (!stored) {
        Save(key, wrapper);
        stored = DataManager::GetWithJson<Wrappers::DataWrapper<T>>(key);
    }
    bool complete = true;
    for (std::size_t i = 0; i < wrapper.data.size(); ++i) {
        const bool readable = HasRecord(stored, i);
        complete = complete && readable;
        const T& source = readable ? *stored->data[i] : *wrapper.data[i];
        wrapper.data[i] = Tools::GenerateNewDataModel(source, wrapper.data[i]->name);
    }
    if (!complete) {
        DataManager::SetAside(
            key, fmt::format("has fewer readable records in range than the {} configured", wrapper.data.size()));
        Save(key, wrapper);
    }
}

} // namespace Keystone::Scripts::Data::Management
