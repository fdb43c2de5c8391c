// Every other designer data file and the publisher configuration: the first byte picks the file, the
// rest replaces it. Any bytes load or stop with a DataError; nothing else may escape.
#include "fuzz/FuzzSupport.h"
#include "game/ads/AdFeatureData.h"
#include "game/economy/UpgradeConfig.h"
#include "game/machine/MachineData.h"
#include "game/scenes/GameConfig.h"
#include "game/tutorial/TutorialConfig.h"
#include "platform/resources/DataError.h"
#include "publisher/services/VTConfig.h"

#include <array>
#include <functional>

namespace {

struct DataFile {
    const char* name;
    void (*load)();
};

// Keep the order: the seed corpus names each file by its place here.
constexpr std::array<DataFile, 12> kFiles = {{
    {"machine/machine.json", [] { game::MachineData::Load(); }},
    {"machine/knives.json", [] { game::MachineData::Load(); }},
    {"machine/coins.json", [] { game::MachineData::Load(); }},
    {"game/launch.json", [] { game::GameConfig::Load(); }},
    {"game/money.json", [] { game::GameConfig::Load(); }},
    {"game/screens.json", [] { game::GameConfig::Load(); }},
    {"game/levels.json", [] { game::GameConfig::Load(); }},
    {"game/sounds.json", [] { game::GameConfig::Load(); }},
    {"economy/upgrades.json", [] { game::UpgradeConfig::Load(); }},
    {"tutorial/tutorials.json", [] { game::TutorialConfig::Load(); }},
    {"ads/ad_features.json", [] { game::AdFeatureData::Load(); }},
    {"publisher/VTConfig.json", [] { Vantor::VTConfig::Load(); }},
}};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const DataFile& file = kFiles[data[0] % kFiles.size()];
    const std::filesystem::path path = fuzz::ScratchAssets() / file.name;
    fuzz::WriteFile(path, fuzz::Bytes(data + 1, size - 1));
    try {
        file.load();
    } catch (const engine::DataError&) {
    }
    // The next input changes one file again: the others stay as shipped.
    std::filesystem::copy_file(std::filesystem::path(COIN_ASSETS_DIR) / file.name, path,
                               std::filesystem::copy_options::overwrite_existing);
    return 0;
}
