/*
 * Gives the fuzz targets a private copy of the data files to overwrite. The folder and the copy
 * are made on first use and shared afterwards. ScratchAssets also points Resources at the copy, so
 * a target must call it before it loads anything.
 */
#include "fuzz/FuzzSupport.h"

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace fuzz {
namespace {

struct Scratch {
    std::filesystem::path path;
    Scratch() {
        // mkdtemp replaces the X characters in place, so it needs a writable string, and the path
        // is taken only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "coin-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path = pattern;
    }
    ~Scratch() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

const std::filesystem::path& ScratchDirectory() {
    static const Scratch scratch;
    return scratch.path;
}

const std::filesystem::path& ScratchAssets() {
    static const std::filesystem::path assets = [] {
        std::filesystem::path copy = ScratchDirectory() / "assets";
        std::filesystem::copy(COIN_ASSETS_DIR, copy, std::filesystem::copy_options::recursive);
        engine::Resources::SetRoot(copy);
        return copy;
    }();
    return assets;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened is caught here too, since the stream stays failed.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void SilenceLog() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

} // namespace fuzz
