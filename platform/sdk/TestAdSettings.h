#pragma once

#include "platform/sdk/AdTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A setting of the test ad network that does not parse.
class TestAdSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How the local test ad network behaves: fill rate, latency, injected failures, ad lengths, revenue.
// Set from the publisher configuration and from the command line ("fill=0.8,fail-display=0.1"); the
// names are the same in both.
struct TestAdSettings {
    float fill = 1.f;          // chance that a load fills
    float failLoad = 0.f;      // chance that a load fails with a network error
    float failDisplay = 0.f;   // chance that a ready ad fails to display
    float failBid = 0.f;       // chance that a header-bidding request fails
    float latency = 0.5f;      // seconds from a load request to its answer
    float initLatency = 0.2f;  // seconds from start-up to the initialisation report
    float interstitialDuration = 5.f;
    float rewardedDuration = 15.f;
    float skipAfter = 3.f;     // seconds before an interstitial can be closed
    float bannerRefresh = 30.f;
    double revenueInterstitial = 0.008;
    double revenueRewarded = 0.015;
    double revenueBanner = 0.00004;
    std::string country = "US";
    ConsentDialogState consent = ConsentDialogState::DoesNotApply;
    std::string network = "TestNetwork";

    // One "name=value" pair; throws TestAdSettingsError naming the setting and what it expects.
    void Set(std::string_view name, std::string_view value);
    // A comma-separated list of pairs, as --ads takes it.
    void ApplyOptions(std::string_view list);
    // An object of the same names with numbers or texts; where names the source in errors.
    void ApplyJson(const nlohmann::json& object, std::string_view where);

    // The names Set knows, for messages.
    static std::string Names();
};

} // namespace engine
