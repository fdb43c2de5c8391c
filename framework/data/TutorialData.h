#pragma once

#include "framework/data/BaseDataModel.h"

#include <nlohmann/json_fwd.hpp>

namespace Storage {

// The saved state of one tutorial.
class TutorialData : public Keystone::Scripts::Data::DataModel::BaseDataModel<TutorialData> {
public:
    int tutorialId = 0;
    bool isUnlocked = false;

    // Only the tutorial's own fields: runtime copies keep id and DataKey empty.
    void CloneBaseData(const TutorialData& dataModelToCopyFrom) override;
};

void to_json(nlohmann::json& j, const TutorialData& data);
// Throws JsonHelper::ReadError when a member has the wrong type.
void from_json(const nlohmann::json& j, TutorialData& data);

} // namespace Storage
