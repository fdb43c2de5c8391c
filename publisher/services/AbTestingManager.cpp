/*
 * Draws an install's A/B group and keeps it. Awake registers the service with its hub and calls
 * EnsureSample, which leaves a sample of the current version alone or draws a group and stores it
 * through SetPlayerGroup. The sample lives in VTDataManager, so the getters read it afresh and
 * give an empty string when there is no data manager or no sample.
 */
#include "publisher/services/AbTestingManager.h"

#include "platform/core/Log.h"
#include "publisher/services/VTDataManager.h"
#include "publisher/services/VTManager.h"

#include <random>

namespace Vantor {
namespace {

unsigned Version() {
    VTManager* hub = VTManager::instance.Get();
    return hub ? hub->vtConfig().ABVersion : 1u;
}

} // namespace

void AbTestingManager::Awake() {
    if (VTManager* hub = OwnHub()) {
        hub->abTestingManager = this;
        EnsureSample();
    }
}

void AbTestingManager::EnsureSample() {
    VTDataManager* data = VTManager::Data();
    VTManager* hub = VTManager::instance.Get();
    if (!data || !hub || hub->vtConfig().ABGroups.empty()) {
        return;
    }
    // The dash is part of the comparison: with version 1 the prefix is "1-", so a stored
    // "12-Delay90" does not match and a new group is drawn.
    const std::string prefix = std::to_string(Version()) + "-";
    if (data->HasPlayerSample() && data->GetPlayerSample().starts_with(prefix)) {
        return;
    }
    // Its own entropy, not the game's random sequence: drawing a group must not change how a seed plays.
    const auto& groups = hub->vtConfig().ABGroups;
    std::random_device entropy;
    // Both bounds are inclusive, so three groups give an index from 0 to 2; the empty check above
    // keeps size() - 1 from wrapping round.
    const std::size_t index = std::uniform_int_distribution<std::size_t>(0, groups.size() - 1)(entropy);
    SetPlayerGroup(groups[index]);
    if (hub->vtConfig().ABDebugLog) {
        engine::Log::Info("[GameUtils][AB] drew the sample {}", GetPlayerSample());
    }
}

std::string AbTestingManager::GetPlayerSample() {
    const VTDataManager* data = VTManager::Data();
    return data && data->HasPlayerSample() ? data->GetPlayerSample() : std::string();
}

std::string AbTestingManager::GetPlayerGroup() {
    const std::string sample = GetPlayerSample();
    // The first dash ends the version, so "1-A-B" gives the group "A-B".
    const auto dash = sample.find('-');
    return dash == std::string::npos ? std::string() : sample.substr(dash + 1);
}

bool AbTestingManager::IsInGroup(std::string_view group) {
    const std::string sample = GetPlayerSample();
    const auto dash = sample.find('-');
    return dash != std::string::npos && std::string_view(sample).substr(dash + 1) == group;
}

void AbTestingManager::SetPlayerGroup(std::optional<std::string_view> group) {
    VTDataManager* data = VTManager::Data();
    if (!data) {
        return;
    }
    if (group) {
        data->SetPlayerSample(std::to_string(Version()) + "-" + std::string(*group));
    } else if (data->HasPlayerSample()) {
        data->DeletePlayerSample();
    }
}

} // namespace Vantor
