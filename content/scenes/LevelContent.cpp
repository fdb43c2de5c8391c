/*
 * Registers one builder that fills a level's root with its content, in the order machine, stage,
 * ad features.
 */
#include "content/scenes/LevelContent.h"

#include "content/ad_features/AdFeatureBuilder.h"
#include "content/economy/EconomyBuilder.h"
#include "content/framework/levels/LevelTemplates.h"
#include "content/gameplay/stage/StageBuilder.h"

namespace game {

void RegisterLevelContent() {
    // Clearing first keeps a repeated call from building the content twice in each level.
    LevelTemplates::ClearContentBuilders();
    LevelTemplates::AddContentBuilder([](engine::GameObject& root, int levelIndex) {
        // The machine comes first because the stage takes its tap control and unlock controller,
        // and the ad features take all its parts.
        const MachineParts machine = BuildUpgradedMachine(root);
        BuildStage(root, levelIndex, {.tapControl = machine.tapControl, .machineUnlockController = machine.unlock});
        BuildLevelAdFeatures(root, machine);
    });
}

} // namespace game
