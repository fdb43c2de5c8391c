/*
 * Fills the three wrappers at startup by laying stored values over the configured records. A
 * stored collection is read through DataManager, checked record by record, and turned into runtime
 * records that replace the configured ones at the same positions. When nothing is stored, the
 * configured collection is saved and read back, so both cases continue along one path. The keys
 * must be set before the loads, since LoadRecords() takes its key from the wrapper.
 */
#include "framework/data/DataController.h"

#include "framework/data/DataObjectKey.h"
#include "framework/tools/GenerateNewDataModel.h"

#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace Keystone::Scripts::Data::Management {
namespace {

// Values that parse but that no play can produce: money below zero, negative upgrade levels.
bool InRange(const DataModel::CurrencyData& money) { return money.currentMoney >= 0.f; }
bool InRange(const Storage::UpgradeData& upgrade) { return upgrade.level >= 0 && upgrade.moneyLevel >= 0; }
bool InRange(const Storage::TutorialData&) { return true; }

int IdOf(const Storage::UpgradeData& upgrade) {
    return upgrade.dataId;
}
int IdOf(const Storage::TutorialData& tutorial) {
    return tutorial.tutorialId;
}

void SetId(Storage::UpgradeData& upgrade, int id) {
    upgrade.dataId = id;
}
void SetId(Storage::TutorialData& tutorial, int id) {
    tutorial.tutorialId = id;
}

template <typename T> bool HasDuplicateIds(const std::vector<std::shared_ptr<T>>& records) {
    std::set<int> ids;
    for (const auto& record : records) {
        if (!ids.insert(IdOf(*record)).second) {
            return true;
        }
    }
    return false;
}

// Owners find their record by id, and two records with one id would stop every start. Records are
// matched by position, so a record whose id clashes takes the id configured at its position (a record
// that left out its id reads as id 0). True when something changed.
template <typename T>
bool RepairDuplicateIds(std::vector<std::shared_ptr<T>>& records,
                        const std::vector<std::shared_ptr<T>>& configured) {
    // Without distinct configured ids there is nothing to repair with. Below, configured is
    // indexed by the positions of records, so it must be at least as long.
    if (!HasDuplicateIds(records) || HasDuplicateIds(configured)) {
        return false;
    }
    std::map<int, int> counts;
    for (const auto& record : records) {
        ++counts[IdOf(*record)];
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        const int wanted = IdOf(*configured[i]);
        // The counts follow each change: with ids 2, 2 and configured ids 1, 2, the first record
        // becomes 1, which leaves the second as the only 2, so it keeps its id.
        if (counts[IdOf(*records[i])] > 1 && IdOf(*records[i]) != wanted) {
            --counts[IdOf(*records[i])];
            SetId(*records[i], wanted);
            ++counts[wanted];
        }
    }
    return true;
}

template <typename T>
bool HasRecord(const std::optional<Wrappers::DataWrapper<T>>& stored, std::size_t index) {
    // The checks run left to right: each guards the next against an absent collection, a short
    // one, or a null left by an unreadable record.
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
    // Unreadable JSON was already set aside by GetWithJson(); this catches JSON that parses but
    // whose first record is absent, null or out of range.
    if (stored && !HasRecord(stored, 0)) {
        DataManager::SetAside(key, "holds no readable money record");
        stored.reset();
    }
    if (!stored) {
        // First start: the configured record, with the money of a new player.
        Save(key, currencyDataWrapper);
        // Reading back gives a separate object, so the change of money below leaves the configured
        // record alone. A non-finite amount, which Save() refuses, or a negative currentMoney ends
        // in the throw.
        stored = DataManager::GetWithJson<Stored>(key);
        if (!HasRecord(stored, 0)) {
            throw std::logic_error("DataController: the configured money record cannot be stored");
        }
        stored->data[0]->currentMoney = configured.initialValue;
        // This second save puts the starting money in the store; the first wrote currentMoney as
        // configured.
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
    // Copies the pointers, since the loop overwrites wrapper.data while the configured records are
    // still needed as fallback, for names and for the id repair.
    const std::vector<std::shared_ptr<T>> configured = wrapper.data;
    bool complete = true;
    for (std::size_t i = 0; i < wrapper.data.size(); ++i) {
        const bool readable = HasRecord(stored, i);
        complete = complete && readable;
        // One bad record costs only its own position: with three configured and the second stored
        // one null, positions 0 and 2 keep their stored values.
        const T& source = readable ? *stored->data[i] : *configured[i];
        wrapper.data[i] = Tools::GenerateNewDataModel(source, configured[i]->name);
    }
    const bool idsRepaired = RepairDuplicateIds(wrapper.data, configured);
    if (!complete || idsRepaired) {
        // Must come before Save(), which would overwrite the text that SetAside() copies.
        DataManager::SetAside(
            key, !complete ? fmt::format("has fewer readable records in range than the {} configured",
                                         wrapper.data.size())
                           : std::string("holds two records with one id; each takes the id "
                                         "configured at its position"));
        Save(key, wrapper);
    }
}

} // namespace Keystone::Scripts::Data::Management
