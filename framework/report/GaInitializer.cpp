/*
 * Calls Initialize at once, without waiting for the permission answer; on IPhonePlayer the
 * callback that brings the answer calls it again.
 */
#include "framework/report/GaInitializer.h"

#include "platform/core/Application.h"

namespace Keystone::Scripts::SdkReport {

void GaInitializer::Start() {
    if (engine::Application::Platform() == engine::RuntimePlatform::IPhonePlayer) {
        engine::ProgressionAnalytics::RequestTrackingAuthorization(*this);
    }
    engine::ProgressionAnalytics::Initialize();
}

// All four answers lead to the same call, and the answer itself is not passed along here.
void GaInitializer::GameAnalyticsATTListenerNotDetermined() { engine::ProgressionAnalytics::Initialize(); }
void GaInitializer::GameAnalyticsATTListenerRestricted() { engine::ProgressionAnalytics::Initialize(); }
void GaInitializer::GameAnalyticsATTListenerDenied() { engine::ProgressionAnalytics::Initialize(); }
void GaInitializer::GameAnalyticsATTListenerAuthorized() { engine::ProgressionAnalytics::Initialize(); }

} // namespace Keystone::Scripts::SdkReport
