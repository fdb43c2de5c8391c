#pragma once

#include "ad_features/VantorAdProvider.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace game {

// Hands every level start to the rewarded gateway, so that its interstitial checks reach their first
// trigger point.
class AdProviderLevelHook : public engine::Component {
public:
    engine::Ref<Vantor::VantorAdProvider> provider;

    void Awake() override;

private:
    engine::Subscription _levelStart;
};

} // namespace game
