#include "publisher/services/MmpManager.h"

#include "platform/sdk/AnalyticsLog.h"
#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/VTDataManager.h"
#include "publisher/services/VTManager.h"

namespace Vantor {

void MmpManager::Awake() {
    if (VTManager* hub = OwnHub()) {
        hub->mmpManager = this;
    }
}

void MmpManager::Start() { Initialize(); }

void MmpManager::Initialize() {
    if (_initialized) {
        return;
    }
    // Set before the queues are emptied, so an event sent from one of the callbacks is delivered
    // directly. Queued events go out first and so precede anything the callbacks send.
    _initialized = true;
    for (const std::string& name : std::exchange(_pendingEvents, {})) {
        Deliver(name);
    }
    for (auto& callback : std::exchange(_onInitialized, {})) {
        callback();
    }
}

void MmpManager::SendEvent(std::string_view name) {
    // Attribution is analytics too: a refused consent keeps events from being sent or held back.
    if (!AnalyticsManager::CollectionAllowed()) {
        return;
    }
    if (!_initialized) {
        _pendingEvents.emplace_back(name);
        return;
    }
    Deliver(name);
}

void MmpManager::WhenInitialized(std::function<void()> callback) {
    if (!callback) {
        return;
    }
    if (_initialized) {
        callback();
        return;
    }
    _onInitialized.push_back(std::move(callback));
}

void MmpManager::Deliver(std::string_view name) const {
    if (!AnalyticsManager::CollectionAllowed()) {
        return; // refused while the event waited for the services
    }
    // The attribution services report the advertisement counts with every event.
    nlohmann::json params = nlohmann::json::object();
    VTManager* hub = VTManager::instance.Get();
    if (const VTDataManager* data = hub ? hub->dataManager.Get() : nullptr) {
        params["interstitials"] = data->GetInterstitialsNb();
        params["rewardeds"] = data->GetRewardedsNb();
    }
    engine::AnalyticsLog::Write(Service, name, params);
}

} // namespace Vantor
