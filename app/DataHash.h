#pragma once

#include <cstdint>
#include <filesystem>

namespace app {

struct DataHash {
    std::uint64_t hash = 0;
    int files = 0;
};

// The digest of the designer data: every .json file under the root, by its path relative to the root
// (in sorted order) and its bytes. Throws std::runtime_error when a file cannot be read.
DataHash HashDesignerData(const std::filesystem::path& root);

} // namespace app
