#include "ad_features/VantorAdProvider.h"

#include "platform/core/Log.h"
#include "publisher/services/AdsManager.h"
#include "publisher/services/VTManager.h"

#include <memory>

namespace Vantor {

void VantorAdProvider::Awake() {
    if (!instance) {
        instance = this;
    }
}

void VantorAdProvider::ShowReward(const std::function<void(bool)>& callback) {
    VTManager* hub = VTManager::instance.Get();
    AdsManager* ads = hub ? hub->adsManager.Get() : nullptr;
    if (!ads) {
        engine::Log::Warning("VantorAdProvider: no advertising manager; no reward");
        if (callback) {
            callback(false);
        }
        return;
    }
    // The handler runs at most once, whatever the advertising manager reports.
    auto answered = std::make_shared<bool>(false);
    ads->ShowRewarded([callback, answered](bool result) {
        if (*answered) {
            return;
        }
        *answered = true;
        if (callback) {
            callback(result);
        }
    });
}

} // namespace Vantor
