#pragma once

#include <string>

namespace engine {

// Whether the consent rules apply to this player, as the mediation SDK decides at start-up.
enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };

// What the mediation SDK reports when it has started.
struct SdkConfiguration {
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
    std::string countryCode;
};

// One advertisement as the mediation SDK describes it in its events.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat; // "INTER", "REWARDED" or "BANNER"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0.0; // USD, this impression
};

struct AdError {
    int code = 0;
    std::string message;
};

// The mediation SDK's error codes that callers may tell apart.
namespace AdErrorCode {
constexpr int NoFill = 204;
constexpr int NetworkError = -1000;
constexpr int NotReady = -24;
constexpr int DisplayFailed = -23;
} // namespace AdErrorCode

} // namespace engine
