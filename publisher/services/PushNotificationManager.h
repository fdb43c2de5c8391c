#pragma once

#include "publisher/services/BaseManager.h"

#include <string>
#include <string_view>

namespace Vantor {

// Push notifications have no service on this platform: no status, nothing to delete.
class PushNotificationManager : public BaseManager {
public:
    std::string GetStatus() const { return {}; }
    void DeleteNotification(std::string_view /*key*/) {}

    void Awake() override;
};

} // namespace Vantor
