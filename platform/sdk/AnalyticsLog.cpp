/*
 * Turns each event into one line of JSON, appends it to a file and keeps the parsed form in a
 * bounded list in memory. The file is opened and closed for each event, so no descriptor outlives
 * a call. Disk trouble is only logged as a warning: the event still reaches the memory list, and
 * the caller isn't told.
 */
#include "platform/sdk/AnalyticsLog.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::vector<nlohmann::json>& Memory() {
    static std::vector<nlohmann::json> lines;
    return lines;
}

int OpenForAppend(const std::string& path) {
    // Owner-only from the first write: the log carries the device's identifiers.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

// Moves a full log aside so the next line starts a new file; returns the new file or -1.
int Rotate(int fd, const std::string& path, const std::string& rotated) {
    ::close(fd);
    // Takes ownership of the descriptor: it is already closed here, so the caller must use only
    // the returned one.
    if (::rename(path.c_str(), rotated.c_str()) != 0) {
        // Without the move the bound still holds: the old lines go instead.
        Log::Warning("[Analytics] cannot move {} to {}: {}; starting it anew", path, rotated,
                     std::strerror(errno));
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    }
    return OpenForAppend(path);
}

void Append(const std::string& line) {
    const std::string& dir = Application::DataDirectory();
    if (dir.empty()) {
        return;
    }
    const std::string path = (std::filesystem::path(dir) / AnalyticsLog::FileName).string();
    int fd = OpenForAppend(path);
    if (fd < 0) {
        Log::Warning("[Analytics] cannot open {}: {}", path, std::strerror(errno));
        return;
    }
    struct stat info {};
    // A file of 4194300 bytes takes a 4-byte line, reaching the limit exactly, but a 5-byte line
    // rotates it first. An empty file is never rotated, so a single line longer than the limit is
    // still written whole.
    if (::fstat(fd, &info) == 0 && info.st_size > 0 &&
        static_cast<std::uintmax_t>(info.st_size) + line.size() > AnalyticsLog::MaxFileBytes) {
        fd = Rotate(fd, path, (std::filesystem::path(dir) / AnalyticsLog::RotatedFileName).string());
        if (fd < 0) {
            Log::Warning("[Analytics] cannot open {}: {}", path, std::strerror(errno));
            return;
        }
    }
    const char* data = line.data();
    std::size_t left = line.size();
    // One write may take only part of the line, so the loop continues from the first unwritten
    // byte; a call interrupted by a signal is repeated.
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Log::Warning("[Analytics] cannot write {}: {}", path, std::strerror(errno));
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    ::close(fd);
}

} // namespace

void AnalyticsLog::Write(std::string_view service, std::string_view name, const nlohmann::json& params) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const double seconds = static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) / 1000.0;
    // Null params become an empty object, so readers find an object there when an event has no
    // parameters.
    nlohmann::json line = {{"service", service},
                           {"name", name},
                           {"params", params.is_null() ? nlohmann::json::object() : params},
                           {"time", seconds}};
    // Compact output escapes line breaks inside strings, which keeps one event on one line.
    // Invalid UTF-8 is replaced, where the default handler would throw.
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    std::vector<nlohmann::json>& memory = Memory();
    if (memory.size() >= KeptLines) {
        memory.erase(memory.begin());
    }
    memory.push_back(std::move(line));
}

const std::vector<nlohmann::json>& AnalyticsLog::Lines() { return Memory(); }

void AnalyticsLog::Clear() { Memory().clear(); }

} // namespace engine
