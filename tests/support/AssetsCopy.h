#pragma once

#include "tests/support/TempDirectory.h"

#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine::test {

// A copy of the shipped data files in a scratch "assets" folder, which the resources read while it lives.
// Files are named as under the assets folder: "gameplay/stage/stage.json".
class AssetsCopy {
public:
    AssetsCopy();
    ~AssetsCopy();
    AssetsCopy(const AssetsCopy&) = delete;
    AssetsCopy& operator=(const AssetsCopy&) = delete;

    std::filesystem::path Path() const { return _scratch.Path() / "assets"; }

    // The shipped text of a file.
    static std::string Shipped(const std::string& file);
    void Write(const std::string& file, const std::string& text) const;
    // Parses the shipped file, applies the edit and writes the result to the copy.
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& edit) const;
    void Restore(const std::string& file) const { Write(file, Shipped(file)); }

private:
    TempDirectory _scratch{"assets-copy"};
    std::filesystem::path _previousRoot;
};

} // namespace engine::test
