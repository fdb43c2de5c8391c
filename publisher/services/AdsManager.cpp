#include "publisher/services/AdsManager.h"

#include "publisher/services/VTManager.h"

namespace Vantor {

void AdsManager::Awake() {
    // The services of a second hub, which is removing itself, must not replace the live hub's.
    VTManager* hub = GetComponentInParent<VTManager>();
    if (hub && VTManager::instance.Get() == hub) {
        hub->adsManager = this;
    }
}

bool AdsManager::ShowInterstitial(const std::function<void()>& action, float /*delai*/, bool /*force*/) {
    if (action) {
        action();
    }
    return false;
}

} // namespace Vantor
