#pragma once

#include "platform/core/GameObject.h"
#include "platform/sdk/ProgressionAnalytics.h"

namespace Keystone::Scripts::SdkReport {

// Starts the progression analytics SDK; on Apple phones it first asks for the tracking permission and
// starts the SDK again with the answer.
class GaInitializer : public engine::Component, public engine::TrackingAuthorizationListener {
public:
    void Start() override;

    void GameAnalyticsATTListenerNotDetermined() override;
    void GameAnalyticsATTListenerRestricted() override;
    void GameAnalyticsATTListenerDenied() override;
    void GameAnalyticsATTListenerAuthorized() override;
};

} // namespace Keystone::Scripts::SdkReport
