/*
 * Points the global resource root at a private, recursive copy of the shipped assets for one
 * object's lifetime, so a test can change data files without touching the originals.
 */
#include "tests/support/AssetsCopy.h"

#include "platform/resources/Resources.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace engine::test {

AssetsCopy::AssetsCopy() : _previousRoot(Resources::Root()) {
    std::filesystem::copy(COIN_ASSETS_DIR, Path(), std::filesystem::copy_options::recursive);
    Resources::SetRoot(Path());
}

AssetsCopy::~AssetsCopy() {
    // Runs before the scratch directory member is destroyed, so the root never names a deleted
    // folder.
    Resources::SetRoot(_previousRoot);
}

std::string AssetsCopy::Shipped(const std::string& file) {
    std::ifstream in(std::filesystem::path(COIN_ASSETS_DIR) / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void AssetsCopy::Write(const std::string& file, const std::string& text) const {
    std::ofstream(Path() / file, std::ios::binary | std::ios::trunc) << text;
}

void AssetsCopy::Edit(const std::string& file, const std::function<void(nlohmann::json&)>& edit) const {
    // Starts from the shipped text, not the copy, so a second edit of the same file replaces the
    // first.
    nlohmann::json json = nlohmann::json::parse(Shipped(file));
    edit(json);
    Write(file, json.dump(1));
}

} // namespace engine::test
