/*
 * Chooses, normalises and creates the folder for the player's data, and throws StoreError when
 * that cannot be done. DefaultDataDirectory only works out a path from the environment.
 * CreateDataDirectory makes any path absolute, creates the levels that do not exist and then
 * checks the owner and mode of the last one before returning it.
 */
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

// An empty HOME counts as unset; the user database is asked next, and only when it has no answer
// either does this throw.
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

void CheckPrivate(const std::filesystem::path& directory) {
#ifndef __EMSCRIPTEN__ // the browser's file system has one user and no modes to speak of
    // stat follows symbolic links, so for a linked directory the target's owner and mode are
    // judged.
    struct stat info {};
    if (stat(directory.c_str(), &info) != 0) {
        throw StoreError(
            fmt::format("cannot use the data directory '{}': {}", directory.string(), std::strerror(errno)));
    }
    if (info.st_uid != geteuid()) {
        throw StoreError(fmt::format("the data directory '{}' belongs to another user (uid {}); refusing to "
                                     "keep the player's progress there",
                                     directory.string(), info.st_uid));
    }
    // Only write access counts: 0755 passes, 0775 is refused on account of the group and 0777 on
    // account of other users.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        throw StoreError(
            fmt::format("the data directory '{}' is writable by {} (mode {:04o}); refusing to keep "
                        "the player's progress there (chmod 700 makes it private)",
                        directory.string(), (info.st_mode & S_IWOTH) != 0 ? "other users" : "its group",
                        info.st_mode & 07777));
    }
#else
    static_cast<void>(directory);
#endif
}

} // namespace

// With XDG_DATA_HOME at "/data" the result is "/data/coin-cascade"; otherwise it lies under
// .local/share in the home directory. Nothing is created here.
std::filesystem::path DefaultDataDirectory() {
    // Relative values are invalid for XDG variables and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / kFolderName;
    }
    return HomeDirectory() / ".local" / "share" / kFolderName;
}

std::filesystem::path NormalDataDirectory(const std::filesystem::path& directory) {
    if (directory.empty()) {
        throw StoreError("cannot create the data directory: the path is empty");
    }
    std::error_code error;
    std::filesystem::path normal = std::filesystem::absolute(directory, error).lexically_normal();
    if (error) {
        throw StoreError(
            fmt::format("cannot find the data directory '{}': {}", directory.string(), error.message()));
    }
    // A trailing slash survives normalisation as an empty file name: "/srv/data/" becomes
    // "/srv/data" here, so both spellings give the same path. The root is left as it is.
    if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path()) {
        normal = normal.parent_path();
    }
    return normal;
}

std::filesystem::path CreateDataDirectory(const std::filesystem::path& given) {
    const std::filesystem::path directory = NormalDataDirectory(given);
    // One mkdir per level rather than create_directories, which would apply the umask to 0777.
    std::filesystem::path current;
    // The path is absolute, so the first part is the root, where mkdir fails and the existing
    // directory is accepted.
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
        // Saved at once, because the stat below may overwrite errno.
        int error = errno;
        struct stat info {};
        const bool exists = stat(current.c_str(), &info) == 0;
        // An existing directory is fine whatever mkdir said (the browser's file system answers EINVAL for
        // its root).
        if (error != EEXIST && !(exists && S_ISDIR(info.st_mode))) {
            FailToCreate(directory, current, error);
        }
        // The name is taken but cannot be examined, as with a link whose target is gone; errno now
        // holds the reason from stat, which says more than "exists".
        if (!exists) {
            FailToCreate(directory, current, errno);
        }
        if (!S_ISDIR(info.st_mode)) {
            FailToCreate(directory, current, ENOTDIR);
        }
    }
    // Needed for a directory that was there before, whose owner and mode the loop did not touch.
    CheckPrivate(directory);
    return directory;
}

} // namespace engine
