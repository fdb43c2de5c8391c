#include "publisher/services/RequestManager.h"

#include "platform/core/Application.h"
#include "publisher/services/VTDataManager.h"
#include "publisher/services/VTManager.h"

#include <cstdio>
#include <functional>
#include <string>

namespace Vantor {

void RequestManager::Awake() {
    if (VTManager* hub = OwnHub()) {
        hub->requestManager = this;
    }
}

void RequestManager::Start() {
    VTManager* hub = VTManager::instance.Get();
    if (VTDataManager* data = hub ? hub->dataManager.Get() : nullptr) {
        data->SetAdvertisingId(AdvertisingId());
    }
}

std::string RequestManager::AdvertisingId() {
    // No advertising service on this platform: a resettable id derived from the device's key, never
    // the key itself.
    const std::size_t h = std::hash<std::string>{}("advertising:" + engine::Application::DeviceUniqueIdentifier());
    char text[17];
    std::snprintf(text, sizeof text, "%016zx", h);
    return text;
}

} // namespace Vantor
