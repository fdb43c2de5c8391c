#pragma once

#include <filesystem>

namespace engine {

// Keeps one game at a time on a data directory: two would overwrite each other's progress. Holds an
// advisory lock on a file in the directory for as long as it lives (the system drops it when the
// process ends, however it ends); tools that only read or edit the store do not take it.
class DataDirectoryLock {
public:
    // Creates the directory if needed (as CreateDataDirectory does). Throws StoreError naming the
    // directory when another process holds the lock, or when the lock file cannot be made.
    explicit DataDirectoryLock(const std::filesystem::path& directory);
    ~DataDirectoryLock();

    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

private:
    int _fd = -1;
};

} // namespace engine
