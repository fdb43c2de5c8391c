/*
 * Names the device store keys as exact strings, hyphens and underscores included. A changed string
 * would leave data already saved under the old one unread.
 */
#pragma once

#include <string_view>

namespace Keystone::Scripts::Data::Management {

// The studio's keys in the device store.
struct DataObjectKey {
    // This key and the next two hold whole JSON collections, which DataController loads at
    // startup.
    static constexpr std::string_view TutorialData = "tutorial-data";
    static constexpr std::string_view UpgradeData = "upgrade-data";
    static constexpr std::string_view Currency = "currency_data";
    static constexpr std::string_view LevelIndexKey = "level_index";
    static constexpr std::string_view LevelNumberKey = "level_number";
    static constexpr std::string_view TargetTotalMoney = "target_total_money";
    static constexpr std::string_view TargetMoneyIndex = "target_money_index";
    static constexpr std::string_view GainTargetMoney = "gain_target_money";
};

} // namespace Keystone::Scripts::Data::Management
