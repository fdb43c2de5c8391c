#include "platform/store/StoreFiles.h"

#include "platform/store/StoreError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

constexpr const char* kJournalSuffixes[] = {"-wal", "-shm"};

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    return path.string() + suffix;
}

[[noreturn]] void Refuse(const std::filesystem::path& path, std::string_view why) {
    throw StoreError(fmt::format("{}: {}; refusing to use it for the player's progress", path.string(), why));
}

// The data directory is the player's own (checked when it is opened), so nobody else can put a link
// there between this check and SQLite opening the file.
void CheckPlainFile(const std::filesystem::path& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return;
        }
        throw StoreError(
            fmt::format("{}: cannot inspect the store file: {}", path.string(), std::strerror(errno)));
    }
    if (S_ISLNK(info.st_mode)) {
        Refuse(path, "it is a symbolic link");
    }
    if (!S_ISREG(info.st_mode)) {
        Refuse(path, "it is not a regular file");
    }
#ifndef __EMSCRIPTEN__
    if (info.st_uid != geteuid()) {
        Refuse(path, fmt::format("it belongs to another user (uid {})", info.st_uid));
    }
#endif
}

// Opens without following links, creating the file when asked; SQLite makes its -wal and -shm files
// with the mode of the database file, so the database is made private first.
void MakePrivate(const std::filesystem::path& path, bool create) {
    const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT : 0);
    int fd = open(path.c_str(), flags, 0600);
    if (fd < 0 && !create && errno == ENOENT) {
        return;
    }
    if (fd < 0 || fchmod(fd, 0600) != 0) {
        const int error = errno;
        if (fd >= 0) {
            close(fd);
        }
        if (error == ELOOP) {
            Refuse(path, "it is a symbolic link");
        }
        throw StoreError(
            fmt::format("{}: cannot create the store file: {}", path.string(), std::strerror(error)));
    }
    close(fd);
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

} // namespace

void StoreFiles::PreparePrivate(const std::filesystem::path& database) {
    CheckPlainFile(database);
    for (const char* suffix : kJournalSuffixes) {
        CheckPlainFile(WithSuffix(database, suffix));
    }
    MakePrivate(database, true);
    // Journal files left by an older run keep their old mode otherwise.
    for (const char* suffix : kJournalSuffixes) {
        MakePrivate(WithSuffix(database, suffix), false);
    }
}

std::filesystem::path StoreFiles::SetAside(const std::filesystem::path& database) {
    const std::string base = database.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path aside = base;
    for (int n = 2; std::filesystem::exists(aside) || std::filesystem::exists(WithSuffix(aside, "-wal"));
         ++n) {
        aside = fmt::format("{}-{}", base, n);
    }
    if (std::rename(database.c_str(), aside.c_str()) != 0) {
        throw StoreError(fmt::format("{}: cannot move the damaged store aside to {}: {}", database.string(),
                                     aside.string(), std::strerror(errno)));
    }
    for (const char* suffix : kJournalSuffixes) {
        // A journal file that cannot move would be replayed into the fresh store: drop it then.
        if (std::rename(WithSuffix(database, suffix).c_str(), WithSuffix(aside, suffix).c_str()) != 0 &&
            errno != ENOENT) {
            std::error_code ignored;
            std::filesystem::remove(WithSuffix(database, suffix), ignored);
        }
    }
    return aside;
}

void StoreFiles::Copy(const std::filesystem::path& database, const std::filesystem::path& copy) {
    Remove(copy);
    const auto options = std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy_file(database, copy, options);
    if (std::filesystem::exists(WithSuffix(database, "-wal"))) {
        std::filesystem::copy_file(WithSuffix(database, "-wal"), WithSuffix(copy, "-wal"), options);
    }
}

void StoreFiles::Remove(const std::filesystem::path& database) {
    std::error_code ignored;
    std::filesystem::remove(database, ignored);
    for (const char* suffix : kJournalSuffixes) {
        std::filesystem::remove(WithSuffix(database, suffix), ignored);
    }
}

} // namespace engine
