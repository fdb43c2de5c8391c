#pragma once

#include "ad_features/VantorAbData.h"
#include "framework/tools/RatePopup.h"
#include "platform/tween/Ease.h"

#include <glm/vec3.hpp>
#include <vector>

namespace game {

// The designer's values of the ad-reward features and the rate popup, from assets/ad_features/ad_features.json.
struct AdFeatureData {
    struct Provider {
        bool bannerHide = false;
        float interstitialTriggerDelay = 0.f;
    };
    struct AutoClick {
        int startLevelNumber = 1;
        float clickTime = 0.2f;
        float actionTime = 30.f;
        float exitTime = 10.f;
        float showInterval = 2.f;
        float handAnimationSpeed = 0.35f;
    };
    struct Flyer {
        int triggerLevelNumber = 2;
        float showPercent = 25.f;
        float targetCoinPercent = 30.f;
        float animationSpeed = 10.f;
        engine::Ease animationEase = engine::Ease::Linear;
        float exitDelayInterval = 0.f;
        glm::vec3 start{0.f};
        std::vector<glm::vec3> waypoints;
    };

    Provider provider;
    std::vector<Vantor::VantorAbData> abGroups;
    AutoClick autoClick;
    Flyer flyer;
    Keystone::Scripts::Tools::RatePopup::Settings ratePopup;

    // Bad data throws one engine::DataError naming the file and the field.
    static AdFeatureData Load();
    // Read once per run.
    static const AdFeatureData& Shipped();
};

} // namespace game
