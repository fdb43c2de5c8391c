#pragma once

#include "content/ad_features/AdFeatureData.h"
#include "content/gameplay/machine/MachineBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace Controllers {
class AutoClickAdController;
class FlyerAdController;
} // namespace Controllers
namespace Keystone::Scripts::Tools {
class RateUsManager;
}
namespace Vantor {
class VantorAdProvider;
}

namespace game {

// The game scene's side of the ad features: the rewarded gateway with its banner setting, trigger delay
// and level-start hook, the A/B developer label, and the rate prompt with its popup.
Vantor::VantorAdProvider& BuildAdProvider(engine::Scene& scene, const AdFeatureData& data = AdFeatureData::Shipped());
void BuildAbLabel(engine::GameObject& uiRoot, const AdFeatureData& data = AdFeatureData::Shipped());
Keystone::Scripts::Tools::RateUsManager& BuildRatePrompt(engine::GameObject& uiRoot,
                                                        const AdFeatureData& data = AdFeatureData::Shipped());

struct LevelAdFeatures {
    Controllers::AutoClickAdController* autoClick = nullptr;
    Controllers::FlyerAdController* flyer = nullptr;
};

// The level's side, inside the level template's build: the auto-click offer on the level's canvas and
// the flyer with its button, wired to the level's machine.
LevelAdFeatures BuildLevelAdFeatures(engine::GameObject& levelRoot, const MachineParts& machine,
                                     const AdFeatureData& data = AdFeatureData::Shipped());

} // namespace game
