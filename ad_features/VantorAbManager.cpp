/*
 * Picks the A/B test entry for the player's group and writes it to a developer label once, at
 * Start.
 */
#include "ad_features/VantorAbManager.h"

#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "publisher/services/AbTestingManager.h"
#include "publisher/services/VTManager.h"

#include <fmt/format.h>

namespace Vantor {
namespace {

// The first match wins. The pointer leads into source, so it holds only while that vector is
// unchanged; ActiveTestData copies the entry out.
const VantorAbData* Find(const std::vector<VantorAbData>& source, std::string_view key) {
    for (const VantorAbData& data : source) {
        if (data.key == key) {
            return &data;
        }
    }
    return nullptr;
}

} // namespace

void VantorAbManager::Start() {
    DevLog();
}

VantorAbData VantorAbManager::ActiveTestData(VTManager* hub) const {
    // Without a hub or a test manager the group stays Control.
    AbTestingManager* ab = hub ? hub->abTestingManager.Get() : nullptr;
    const char* group = Control;
    if (ab && ab->IsInGroup(Delay90)) {
        group = Delay90;
    } else if (ab && ab->IsInGroup(Delay120)) {
        group = Delay120;
    }
    if (const VantorAbData* data = Find(abDataSource, group)) {
        return *data;
    }
    engine::Log::Warning(fmt::format("VantorAbManager: no values for the group {}", group));
    // A group with no entry gets its name with zero times and showReward false, so the label still
    // tells which group was looked for.
    return VantorAbData{.key = group};
}

std::string VantorAbManager::DevLogText(const VantorAbData& data) {
    return fmt::format("TEST KEY: {}<br>IS TRIGGER DELAY : {}<br>IS INTERVAL : {}<br>REWARD IS ACTIVE : {}",
                       data.key, data.interstitialTriggerDelay, data.interstitialInterval,
                       data.showReward ? "True" : "False");
}

void VantorAbManager::DevLog() {
    const VantorAbData data = ActiveTestData(VTManager::instance.Get());
    if (engine::Text* text = devLogText.Get()) {
        text->SetText(DevLogText(data));
    }
}

} // namespace Vantor
