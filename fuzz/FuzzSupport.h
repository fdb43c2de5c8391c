#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// A scratch folder for the whole fuzzing run, removed when the process ends normally.
const std::filesystem::path& ScratchDirectory();

// The shipped data files copied into <scratch>/assets, which Resources then reads. Once per process.
const std::filesystem::path& ScratchAssets();

// Replaces one file with the given bytes.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// The engine's log dropped: the inputs are meant to be bad, and each would be logged.
void SilenceLog();

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz
