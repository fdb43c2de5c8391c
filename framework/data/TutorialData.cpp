/*
 * Copies a tutorial record and maps it to and from JSON. The three functions list the same two
 * fields, and a new field needs a line in each to survive loading and saving.
 */
#include "framework/data/TutorialData.h"

#include "framework/data/JsonHelper.h"

namespace Storage {

using Keystone::Scripts::Data::Management::JsonHelper;

void TutorialData::CloneBaseData(const TutorialData& dataModelToCopyFrom) {
    tutorialId = dataModelToCopyFrom.tutorialId;
    isUnlocked = dataModelToCopyFrom.isUnlocked;
}

void to_json(nlohmann::json& j, const TutorialData& data) {
    j = nlohmann::json::object();
    j["tutorialId"] = data.tutorialId;
    j["isUnlocked"] = data.isUnlocked;
}

void from_json(const nlohmann::json& j, TutorialData& data) {
    JsonHelper::ReadField(j, "tutorialId", data.tutorialId);
    JsonHelper::ReadField(j, "isUnlocked", data.isUnlocked);
}

} // namespace Storage
