#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Named assets of one type that the app makes at start (synthesised clips, drawn sprites), as the
// resource store hands them out: "Sounds/Effects/coin". A name registered again replaces the asset
// and keeps its place.
template <typename T> class AssetRegistry {
public:
    static void Register(std::string path, std::shared_ptr<const T> asset) {
        auto& all = Entries();
        for (auto& entry : all) {
            if (entry.first == path) {
                entry.second = std::move(asset);
                return;
            }
        }
        all.emplace_back(std::move(path), std::move(asset));
    }
    static std::shared_ptr<const T> Find(std::string_view path) {
        for (const auto& entry : Entries()) {
            if (entry.first == path) {
                return entry.second;
            }
        }
        return nullptr;
    }
    // Assets directly or deeper under "<folder>/", in registration order, with their full paths.
    static std::vector<std::pair<std::string, std::shared_ptr<const T>>> InFolder(std::string_view folder) {
        std::vector<std::pair<std::string, std::shared_ptr<const T>>> found;
        const std::string prefix = std::string(folder) + "/";
        for (const auto& entry : Entries()) {
            if (entry.first.compare(0, prefix.size(), prefix) == 0) {
                found.push_back(entry);
            }
        }
        return found;
    }
    static void Clear() { Entries().clear(); }

private:
    static std::vector<std::pair<std::string, std::shared_ptr<const T>>>& Entries() {
        static std::vector<std::pair<std::string, std::shared_ptr<const T>>> entries;
        return entries;
    }
};

} // namespace engine
