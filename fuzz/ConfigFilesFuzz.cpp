// Every designer data file and the publisher configuration: the first byte picks the file, the rest
// replaces it. Any bytes load or stop with a DataError; nothing else may escape.
#include "content/scenes/DataFiles.h"
#include "fuzz/FuzzSupport.h"
#include "platform/resources/DataError.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

// A shipped file's text, read once. Restoring it by a file copy failed now and then with EINTR, when
// libFuzzer's timer signal interrupted the kernel's copy.
const std::string& Shipped(std::string_view name) {
    static std::map<std::string, std::string> texts;
    auto [it, added] = texts.try_emplace(std::string(name));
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
    const std::span<const game::DataFile> files = game::DataFiles();
    const game::DataFile& file = files[data[0] % files.size()];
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
