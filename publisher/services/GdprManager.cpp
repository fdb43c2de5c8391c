#include "publisher/services/GdprManager.h"

#include "publisher/services/VTDataManager.h"
#include "publisher/services/VTManager.h"

namespace Vantor {

void GdprManager::Awake() {
    if (VTManager* hub = OwnHub()) {
        hub->gdprManager = this;
    }
}

void GdprManager::ShowConsentScreen(std::function<void()> onClosed) {
    // One answer closes the screen; a second request while it is up replaces the callback.
    _onClosed = onClosed ? std::move(onClosed) : [] {};
    VTManager* hub = VTManager::instance.Get();
    VTDataManager* data = hub ? hub->dataManager.Get() : nullptr;
    // The screen presets its switches from the stored choices; with nothing to draw on, they are the
    // answer.
    Accept(data ? data->GetGdprAds() : true, data ? data->GetGdprAnalytics() : true);
}

void GdprManager::Accept(bool ads, bool analytics) {
    if (!_onClosed) {
        return;
    }
    VTManager* hub = VTManager::instance.Get();
    if (VTDataManager* data = hub ? hub->dataManager.Get() : nullptr) {
        data->SetGdprAds(ads);
        data->SetGdprAnalytics(analytics);
    }
    std::exchange(_onClosed, nullptr)();
}

} // namespace Vantor
