#pragma once

#include "framework/data/BaseDataModel.h"

#include <nlohmann/json_fwd.hpp>

namespace Keystone::Scripts::Data::DataModel {

// The player's money record.
class CurrencyData : public BaseDataModel<CurrencyData> {
public:
    float initialValue = 0.f; // money of a new player
    float currentMoney = 0.f;

    void CloneBaseData(const CurrencyData& dataModelToCopyFrom) override;
};

void to_json(nlohmann::json& j, const CurrencyData& data);
// Throws JsonHelper::ReadError when a member has the wrong type.
void from_json(const nlohmann::json& j, CurrencyData& data);

} // namespace Keystone::Scripts::Data::DataModel
