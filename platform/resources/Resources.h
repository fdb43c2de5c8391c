#pragma once

#include "platform/resources/DataReader.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One JSON file of a folder, as Resources::LoadAllJson returns it.
struct JsonAsset {
    std::string name; // "Levels/level01": what LoadJson takes
    std::string file; // "assets/Levels/level01.json": how messages name it
    nlohmann::json data;
};

// The data assets under one root folder (DefaultRoot() unless set otherwise). Names are
// relative to the root with '/' separators and may not leave it. A missing or malformed file throws a
// DataError naming it. Set the root at start-up, before loading, from one thread.
class Resources {
public:
    // The folder named by the COIN_ASSETS environment variable when it is set (designers and test runs
    // try other data without a rebuild), else the installed data beside the executable, else the
    // repository's assets/ as built in.
    static std::filesystem::path DefaultRoot();
    // The data folder of an installed game, found from the executable's location (<bin>/../share/
    // coin-cascade); empty when the executable is not in such a tree (a build folder).
    static std::filesystem::path InstalledRoot();
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // "Levels/levels" reads <root>/Levels/levels.json.
    static nlohmann::json LoadJson(std::string_view name);
    // LoadJson wrapped in a reader that names the file in its errors.
    static DataReader ReadJson(std::string_view name);
    // Every .json file under the folder and its subfolders, sorted by name (byte order).
    static std::vector<JsonAsset> LoadAllJson(std::string_view folder);
    // The file as named, else the name with ".txt" added.
    static std::string LoadText(std::string_view name);

    // How messages name a file below the root: "assets/Levels/levels.json".
    static std::string DisplayName(const std::filesystem::path& relative);

private:
    static std::filesystem::path& RootStorage();
};

} // namespace engine
