/*
 * Reduces the designer data folder to one number and a file count, kept in recordings, by
 * gathering the relative paths, sorting them, and feeding each name and its bytes to a Digest.
 */
#include "app/DataHash.h"

#include "app/Digest.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

DataHash HashDesignerData(const std::filesystem::path& root) {
    std::vector<std::string> names;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            names.push_back(it->path().lexically_relative(root).generic_string());
        }
    }
    if (error) {
        throw std::runtime_error("cannot list the designer data in " + root.string() + ": " + error.message());
    }
    // Directory order is unspecified and the digest depends on order, so unsorted names could give
    // the same data different hashes.
    std::sort(names.begin(), names.end());
    Digest digest;
    for (const std::string& name : names) {
        std::ifstream in(root / name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The iterators read the buffer directly and leave the stream's flags alone, so this
        // catches a file that did not open.
        if (!in.good() && !in.eof()) {
            throw std::runtime_error("cannot read the designer data file " + (root / name).string());
        }
        digest.Add(name);
        digest.Add(bytes);
    }
    return {digest.Value(), static_cast<int>(names.size())};
}

} // namespace app
