/*
 * Sends each log line to the installed sink or, when there is none, to stderr as a bracketed level
 * and the message.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace engine {

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

Log::Sink& Log::CurrentSink() {
    static Sink sink;
    return sink;
}

LogLevel& Log::MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

// An installed sink gets every level; the minimum level filters only the stderr path.
void Log::Write(LogLevel level, std::string_view message) {
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    if (level < MinimumLevel()) {
        return;
    }
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

} // namespace engine
