#pragma once

#include <filesystem>

namespace engine {

// The player's data directory: $XDG_DATA_HOME/coin-cascade when that is set and absolute,
// else $HOME/.local/share/coin-cascade (the account's home from the password database if HOME is unset).
std::filesystem::path DefaultDataDirectory();

// The directory as an absolute path with "." and ".." folded away ("a/../b" is "<cwd>/b").
std::filesystem::path NormalDataDirectory(const std::filesystem::path& directory);

// Creates the normal form of the directory and any missing parents, each private to the player (mode
// 0700, whatever the umask), and returns it. Directories that already exist are left as they are, but
// the data directory itself must be the player's and writable by nobody else: another user could
// otherwise read or replace the progress. Throws StoreError naming the directory.
std::filesystem::path CreateDataDirectory(const std::filesystem::path& directory);

} // namespace engine
