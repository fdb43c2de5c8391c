/*
 * Copies the money record field by field and converts it to and from JSON, so a field left out
 * here is lost when a record is cloned or saved.
 */
#include "framework/data/CurrencyData.h"

#include "framework/data/JsonHelper.h"

namespace Keystone::Scripts::Data::DataModel {

using Management::JsonHelper;

void CurrencyData::CloneBaseData(const CurrencyData& dataModelToCopyFrom) {
    id = dataModelToCopyFrom.id;
    SetDataKey(dataModelToCopyFrom.DataKey());
    initialValue = dataModelToCopyFrom.initialValue;
    currentMoney = dataModelToCopyFrom.currentMoney;
}

void to_json(nlohmann::json& j, const CurrencyData& data) {
    j = nlohmann::json::object();
    j["id"] = data.id;
    j["DataKey"] = data.DataKey();
    // Goes through FloatValue() because a float stored directly is widened to double and printed
    // with extra digits.
    j["initialValue"] = JsonHelper::FloatValue(data.initialValue);
    j["currentMoney"] = JsonHelper::FloatValue(data.currentMoney);
}

void from_json(const nlohmann::json& j, CurrencyData& data) {
    JsonHelper::ReadField(j, "id", data.id);
    // Starts from the present key, so JSON without the member leaves it unchanged.
    std::string dataKey = data.DataKey();
    JsonHelper::ReadField(j, "DataKey", dataKey);
    data.SetDataKey(std::move(dataKey));
    JsonHelper::ReadField(j, "initialValue", data.initialValue);
    JsonHelper::ReadField(j, "currentMoney", data.currentMoney);
}

} // namespace Keystone::Scripts::Data::DataModel
