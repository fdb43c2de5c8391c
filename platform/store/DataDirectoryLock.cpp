#include "platform/store/DataDirectoryLock.h"

#include "platform/store/DataDirectory.h"
#include "platform/store/StoreError.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
#ifndef __EMSCRIPTEN__
namespace {

constexpr const char* kLockName = "coin-cascade.lock";

// The holder's process id, written into the file for the message a second start prints.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t read = pread(fd, text, sizeof text - 1, 0);
    const long pid = read > 0 ? std::strtol(text, nullptr, 10) : 0;
    return pid > 0 ? fmt::format(" (process {})", pid) : std::string();
}

} // namespace
#endif

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& given) {
#ifndef __EMSCRIPTEN__ // the page keeps one tab per store instead
    const std::filesystem::path directory = CreateDataDirectory(given);
    const std::filesystem::path file = directory / kLockName;
    _fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (_fd < 0) {
        throw StoreError(fmt::format("cannot use the data directory '{}': cannot create {}: {}",
                                     directory.string(), file.filename().string(), std::strerror(errno)));
    }
    // flock, not fcntl: an fcntl lock would go as soon as any descriptor of the file closed, and SQLite
    // keeps its own fcntl locks on the store files.
    if (flock(_fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        const std::string holder = error == EWOULDBLOCK ? HolderOf(_fd) : std::string();
        close(_fd);
        _fd = -1;
        if (error == EWOULDBLOCK) {
            throw StoreError(fmt::format("the data directory '{}' is in use by another running game{}; "
                                         "close that one first, or give this one another --data-dir",
                                         directory.string(), holder));
        }
        throw StoreError(fmt::format("cannot lock the data directory '{}': {}", directory.string(),
                                     std::strerror(error)));
    }
    const std::string pid = fmt::format("{}\n", getpid());
    if (ftruncate(_fd, 0) == 0) {
        // Only for the message above: a full disk leaves the file empty, and the lock holds all the same.
        [[maybe_unused]] const ssize_t written = pwrite(_fd, pid.data(), pid.size(), 0);
    }
#else
    static_cast<void>(given);
#endif
}

DataDirectoryLock::~DataDirectoryLock() {
    if (_fd >= 0) {
        close(_fd);
    }
}

} // namespace engine
