/*
 * Keeps the player's test group as one text in the data manager and answers questions about it.
 * Without a data manager the sample reads as empty and writes are dropped.
 */
#include "publisher/services/AbTestingManager.h"

#include "publisher/services/VTDataManager.h"
#include "publisher/services/VTManager.h"

namespace Vantor {
void AbTestingManager::Awake() {
    if (VTManager* hub = OwnHub()) {
        hub->abTestingManager = this;
    }
}

std::string AbTestingManager::GetPlayerSample() {
    const VTDataManager* data = VTManager::Data();
    return data && data->HasPlayerSample() ? data->GetPlayerSample() : std::string();
}

bool AbTestingManager::IsInGroup(std::string_view group) {
    const std::string sample = GetPlayerSample();
    // Splits at the first dash, so "1-a-b" gives group "a-b" and the version is ignored. An empty
    // sample has no dash and matches no group.
    const auto dash = sample.find('-');
    return dash != std::string::npos && std::string_view(sample).substr(dash + 1) == group;
}

void AbTestingManager::SetPlayerGroup(std::optional<std::string_view> group) {
    VTDataManager* data = VTManager::Data();
    if (!data) {
        return;
    }
    if (group) {
        VTManager* hub = VTManager::instance.Get();
        // Without a hub the sample is written as version 1.
        const unsigned version = hub ? hub->vtConfig().ABVersion : 1u;
        data->SetPlayerSample(std::to_string(version) + "-" + std::string(*group));
    } else if (data->HasPlayerSample()) {
        data->DeletePlayerSample();
    }
}

} // namespace Vantor
