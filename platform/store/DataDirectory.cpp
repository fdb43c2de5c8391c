#include "platform/store/DataDirectory.h"

#include "platform/store/StoreError.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr const char* kFolderName = "coin-cascade";

std::filesystem::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    throw StoreError("cannot find the data directory: neither XDG_DATA_HOME nor HOME is set");
}

[[noreturn]] void FailToCreate(const std::filesystem::path& directory, const std::filesystem::path& part,
                               int error) {
    throw StoreError(fmt::format("cannot create the data directory '{}' ('{}': {})", directory.string(),
                                 part.string(), std::strerror(error)));
}

} // namespace

std::filesystem::path DefaultDataDirectory() {
    // Relative values are invalid for XDG variables and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / kFolderName;
    }
    return HomeDirectory() / ".local" / "share" / kFolderName;
}

void CreateDataDirectory(const std::filesystem::path& directory) {
    if (directory.empty()) {
        throw StoreError("cannot create the data directory: the path is empty");
    }
    // One mkdir per level rather than create_directories, which would apply the umask to 0777.
    std::filesystem::path current;
    for (const std::filesystem::path& part : directory) {
        if (part.empty()) {
            continue;
        }
        current /= part;
        if (mkdir(current.c_str(), 0700) == 0) {
            // A umask may strip owner bits too; the player's own directory must stay usable.
            chmod(current.c_str(), 0700);
            continue;
        }
        int error = errno;
        struct stat info {};
        const bool exists = stat(current.c_str(), &info) == 0;
        // An existing directory is fine whatever mkdir said (the browser's file system answers EINVAL for
        // its root).
        if (error != EEXIST && !(exists && S_ISDIR(info.st_mode))) {
            FailToCreate(directory, current, error);
        }
        if (!exists) {
            FailToCreate(directory, current, errno);
        }
        if (!S_ISDIR(info.st_mode)) {
            FailToCreate(directory, current, ENOTDIR);
        }
    }
}

} // namespace engine
