/*
 * Keeps one table that pairs data file names with loaders, and derives the start-up check from
 * that same table. A new row is therefore checked without any other change.
 */
#include "content/scenes/DataFiles.h"

#include "content/ad_features/AdFeatureData.h"
#include "content/economy/UpgradeConfig.h"
#include "content/framework/GameConfig.h"
#include "content/gameplay/machine/MachineData.h"
#include "content/gameplay/stage/StageData.h"
#include "content/tutorial/TutorialConfig.h"
#include "publisher/services/VTConfig.h"

#include <array>
#include <set>

namespace game {

namespace {

// One function per loader, so that the files a loader shares also share its address.
void LoadMachine() {
    MachineData::Load();
}
void LoadGameConfig() {
    GameConfig::Load();
}
void LoadUpgrades() {
    UpgradeConfig::Load();
}
void LoadTutorials() {
    TutorialConfig::Load();
}
void LoadAdFeatures() {
    AdFeatureData::Load();
}
void LoadPublisherConfig() {
    Vantor::VTConfig::Load();
}
void LoadStage() {
    StageData::Load();
}

// The size must match the rows. A size too large would compile and leave a last entry with a null
// loader, which CheckDataFiles would then call.
constexpr std::array<DataFile, 13> kFiles = {{
    {"gameplay/machine/machine.json", LoadMachine},
    {"gameplay/machine/knives.json", LoadMachine},
    {"gameplay/machine/coins.json", LoadMachine},
    {"framework/launch.json", LoadGameConfig},
    {"framework/money.json", LoadGameConfig},
    {"framework/screens.json", LoadGameConfig},
    {"framework/levels.json", LoadGameConfig},
    {"screens/sounds.json", LoadGameConfig},
    {"economy/upgrades.json", LoadUpgrades},
    {"tutorial/tutorials.json", LoadTutorials},
    {"ad_features/ad_features.json", LoadAdFeatures},
    {"publisher/VTConfig.json", LoadPublisherConfig},
    {"gameplay/stage/stage.json", LoadStage},
}};

} // namespace

std::span<const DataFile> DataFiles() {
    // The span points into a static array, so it stays valid for the whole run.
    return kFiles;
}

void CheckDataFiles() {
    std::set<void (*)()> loaded;
    for (const DataFile& file : DataFiles()) {
        // The insert reports false for a loader already seen, so thirteen rows lead to seven
        // calls, in order of first appearance. An exception from one loader leaves the rest unrun.
        if (loaded.insert(file.load).second) {
            file.load();
        }
    }
}

} // namespace game
