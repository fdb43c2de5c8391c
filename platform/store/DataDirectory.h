#pragma once

#include <filesystem>

namespace engine {

// The player's data directory: $XDG_DATA_HOME/coin-cascade when that is set and absolute,
// else $HOME/.local/share/coin-cascade (the account's home from the password database if HOME is unset).
std::filesystem::path DefaultDataDirectory();

// Creates the directory and any missing parents, each private to the player (mode 0700, whatever the
// umask). Directories that already exist are left as they are. Throws StoreError naming the directory.
void CreateDataDirectory(const std::filesystem::path& directory);

} // namespace engine
