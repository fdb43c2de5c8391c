#pragma once

#include "platform/core/GameObject.h"

#include <functional>

namespace Vantor {

// The publisher's advertising, as far as the game calls it so far: no ad network is connected yet, so
// every interstitial request is declined and its action runs at once.
class AdsManager : public engine::Component {
public:
    // Returns true when an interstitial was shown or scheduled; when false, action has already run.
    // Every caller in the game passes delai = -1 and force = false.
    bool ShowInterstitial(const std::function<void()>& action, float delai, bool force);

    // Registers with the hub on its object.
    void Awake() override;
};

} // namespace Vantor
