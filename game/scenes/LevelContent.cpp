/*
 * Replaces the registered level content builders with one that fills a level root.
 */
#include "game/scenes/LevelContent.h"

#include "game/ads/AdFeatureBuilder.h"
#include "game/economy/EconomyBuilder.h"
#include "game/levels/LevelTemplates.h"
#include "game/stage/StageBuilder.h"

namespace game {

void RegisterLevelContent() {
    LevelTemplates::ClearContentBuilders();
    LevelTemplates::AddContentBuilder([](engine::GameObject& root, int levelIndex) {
        // The machine comes first: the stage needs its tap control and unlock controller, the ad
        // features the whole set.
        const MachineParts machine = BuildUpgradedMachine(root);
        BuildStage(root, levelIndex, {.tapControl = machine.tapControl, .machineUnlockController = machine.unlock});
        BuildLevelAdFeatures(root, machine);
    });
}

} // namespace game
