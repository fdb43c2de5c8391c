#pragma once

#include <string>

namespace Vantor {

// The interstitial and reward values of one A/B test group.
struct VantorAbData {
    std::string key; // "Delay90", "Delay120" or "Control"
    float interstitialInterval = 0.f;
    float interstitialTriggerDelay = 0.f;
    bool showReward = false;
};

} // namespace Vantor
