#pragma once

#include <span>
#include <string_view>

namespace game {

// One designer data file, named by its path under the assets folder, and the loader that reads it. A
// loader that reads several files stands beside each of them.
struct DataFile {
    std::string_view name;
    void (*load)();
};

// Every data file the game reads. The order stays: new files go at the end (the config fuzzer's seed
// inputs pick a file by its place here).
std::span<const DataFile> DataFiles();

// Runs each loader once, so that bad data stops the start with its engine::DataError before any scene
// is built, not when a level first needs the file.
void CheckDataFiles();

} // namespace game
