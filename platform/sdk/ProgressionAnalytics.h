#pragma once

#include <string_view>

namespace engine {

// Answers of the platform's tracking-permission prompt.
class TrackingAuthorizationListener {
public:
    virtual ~TrackingAuthorizationListener() = default;
    virtual void GameAnalyticsATTListenerNotDetermined() = 0;
    virtual void GameAnalyticsATTListenerRestricted() = 0;
    virtual void GameAnalyticsATTListenerDenied() = 0;
    virtual void GameAnalyticsATTListenerAuthorized() = 0;
};

// The progression analytics SDK's stand-in: progression events go to the analytics log under the
// service "progression", named by their status ("start", "complete", "fail").
class ProgressionAnalytics {
public:
    static constexpr std::string_view Service = "progression";

    static void Initialize();
    static int InitializeCount() { return _initializeCount; }
    // Only phones that ask for tracking permission answer; elsewhere the listener is never called.
    static void RequestTrackingAuthorization(TrackingAuthorizationListener& listener);
    // Dropped while event submission is off (the player refused analytics).
    static void AddProgressionEvent(std::string_view status, std::string_view progression01);
    static void SetEnabledEventSubmission(bool enabled) { _submissionEnabled = enabled; }
    static bool IsEventSubmissionEnabled() { return _submissionEnabled; }
    static void Reset() {
        _initializeCount = 0;
        _submissionEnabled = true;
    }

private:
    static inline int _initializeCount = 0;
    static inline bool _submissionEnabled = true;
};

} // namespace engine
