#pragma once

#include <filesystem>

namespace engine {

// The files of one SQLite store: the database and the -wal and -shm files SQLite keeps beside it.
class StoreFiles {
public:
    // Makes sure the database file exists, private to the player (0600, as are its journal files), and
    // that none of the three is a symbolic link or another user's file, which SQLite would follow or
    // use as they are. Throws StoreError naming the file.
    static void PreparePrivate(const std::filesystem::path& database);
    // Renames the database and its journal files to <database>.corrupt-<UTC time>, keeping the
    // suffixes so that the copy still opens as one database. Returns the new database path.
    static std::filesystem::path SetAside(const std::filesystem::path& database);
    // Copies the database and its log to `copy` (whose own -wal and -shm go first), so that reading it
    // cannot change the original.
    static void Copy(const std::filesystem::path& database, const std::filesystem::path& copy);
    static void Remove(const std::filesystem::path& database);
};

} // namespace engine
