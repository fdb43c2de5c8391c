/*
 * Copies an upgrade record and maps it to and from JSON, with one line per field in each of the
 * three functions.
 */
#include "framework/data/UpgradeData.h"

#include "framework/data/JsonHelper.h"

namespace Storage {

using Keystone::Scripts::Data::Management::JsonHelper;

void UpgradeData::CloneBaseData(const UpgradeData& dataModelToCopyFrom) {
    dataId = dataModelToCopyFrom.dataId;
    level = dataModelToCopyFrom.level;
    moneyLevel = dataModelToCopyFrom.moneyLevel;
}

void to_json(nlohmann::json& j, const UpgradeData& data) {
    j = nlohmann::json::object();
    j["dataId"] = data.dataId;
    j["level"] = data.level;
    j["moneyLevel"] = data.moneyLevel;
}

void from_json(const nlohmann::json& j, UpgradeData& data) {
    JsonHelper::ReadField(j, "dataId", data.dataId);
    // Negative levels are accepted here; DataController checks the range afterwards and falls back
    // to the configured record.
    JsonHelper::ReadField(j, "level", data.level);
    JsonHelper::ReadField(j, "moneyLevel", data.moneyLevel);
}

} // namespace Storage
