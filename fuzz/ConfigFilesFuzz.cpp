// Every other designer data file and the publisher configuration: the first byte picks the file, the
// rest replaces it. Any bytes load or stop with a DataError; nothing else may escape.
#include "fuzz/FuzzSupport.h"
#include "content/ad_features/AdFeatureData.h"
#include "content/economy/UpgradeConfig.h"
#include "content/gameplay/machine/MachineData.h"
#include "content/framework/GameConfig.h"
#include "content/tutorial/TutorialConfig.h"
#include "platform/resources/DataError.h"
#include "publisher/services/VTConfig.h"

#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

namespace {

struct DataFile {
    const char* name;
    void (*load)();
};

// Keep the order: the seed corpus names each file by its place here.
constexpr std::array<DataFile, 12> kFiles = {{
    {"gameplay/machine/machine.json", [] { game::MachineData::Load(); }},
    {"gameplay/machine/knives.json", [] { game::MachineData::Load(); }},
    {"gameplay/machine/coins.json", [] { game::MachineData::Load(); }},
    {"framework/launch.json", [] { game::GameConfig::Load(); }},
    {"framework/money.json", [] { game::GameConfig::Load(); }},
    {"framework/screens.json", [] { game::GameConfig::Load(); }},
    {"framework/levels.json", [] { game::GameConfig::Load(); }},
    {"screens/sounds.json", [] { game::GameConfig::Load(); }},
    {"economy/upgrades.json", [] { game::UpgradeConfig::Load(); }},
    {"tutorial/tutorials.json", [] { game::TutorialConfig::Load(); }},
    {"ad_features/ad_features.json", [] { game::AdFeatureData::Load(); }},
    {"publisher/VTConfig.json", [] { Vantor::VTConfig::Load(); }},
}};

// A shipped file's text, read once. Restoring it by a file copy failed now and then with EINTR, when
// libFuzzer's timer signal interrupted the kernel's copy.
const std::string& Shipped(const char* name) {
    static std::map<std::string, std::string> texts;
    auto [it, added] = texts.try_emplace(name);
    if (added) {
        std::ifstream in(std::filesystem::path(COIN_ASSETS_DIR) / name, std::ios::binary);
        it->second.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return it->second;
}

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
    fuzz::WriteFile(path, Shipped(file.name));
    return 0;
}
