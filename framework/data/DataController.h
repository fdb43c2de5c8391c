#pragma once

#include "framework/data/CurrencyData.h"
#include "framework/data/DataManager.h"
#include "framework/data/DataWrapper.h"
#include "framework/data/TutorialData.h"
#include "framework/data/UpgradeData.h"
#include "framework/tools/Singleton.h"

#include <string_view>

namespace Keystone::Scripts::Data::Management {

// Owns the saved record collections: money, upgrades, tutorials. When created it binds each wrapper to
// its key and replaces the configured records with runtime copies carrying the stored values (matched
// by position); the owners then read the wrappers directly and save through Save().
//
// Stored collections that cannot be read in full keep their text under the key + ".corrupt"; each
// position without a readable stored record starts from the configured record (money: as for a new
// player). A collection with two records of one id is kept the same way, and a record whose id clashes
// takes the id configured at its position.
class DataController : public Tools::Singleton<DataController> {
public:
    Wrappers::DataWrapper<DataModel::CurrencyData> currencyDataWrapper; // exactly one record
    Wrappers::DataWrapper<Storage::UpgradeData> upgradeDataWrapper;
    Wrappers::DataWrapper<Storage::TutorialData> tutorialDataWrapper;

    template <typename T> void Save(std::string_view dataKey, const T& data) {
        DataManager::SaveWithJson(dataKey, data);
    }

    void Awake() override;

private:
    void Load();
    void LoadMoney();
    template <typename T> void LoadRecords(Wrappers::DataWrapper<T>& wrapper);
};

} // namespace Keystone::Scripts::Data::Management
