#pragma once

#include "framework/data/BaseDataModel.h"

#include <nlohmann/json_fwd.hpp>

namespace Storage {

// The saved state of one upgrade kind.
class UpgradeData : public Keystone::Scripts::Data::DataModel::BaseDataModel<UpgradeData> {
public:
    int dataId = 0;
    int level = 0;
    int moneyLevel = 0;

    // Only the upgrade's own fields: runtime copies keep id and DataKey empty.
    void CloneBaseData(const UpgradeData& dataModelToCopyFrom) override;
};

void to_json(nlohmann::json& j, const UpgradeData& data);
// Throws JsonHelper::ReadError when a member has the wrong type.
void from_json(const nlohmann::json& j, UpgradeData& data);

} // namespace Storage
