/*
 * Passes progression events to the analytics log while submission is on, with the status as event
 * name. The tracking request is answered before it returns, without a prompt, and its listener
 * isn't kept.
 */
#include "platform/sdk/ProgressionAnalytics.h"

#include "platform/core/Application.h"
#include "platform/sdk/AnalyticsLog.h"

namespace engine {

void ProgressionAnalytics::Initialize() { ++_initializeCount; }

void ProgressionAnalytics::RequestTrackingAuthorization(TrackingAuthorizationListener& listener) {
    if (Application::Platform() == RuntimePlatform::IPhonePlayer) {
        listener.GameAnalyticsATTListenerNotDetermined();
    }
}

void ProgressionAnalytics::AddProgressionEvent(std::string_view status, std::string_view progression01) {
    if (!_submissionEnabled) {
        return;
    }
    AnalyticsLog::Write(Service, status, {{"progression01", progression01}});
}

} // namespace engine
