#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace engine {

// The analytics, progression and attribution SDKs' stand-in: every event is appended as one JSON line
// {"service", "name", "params", "time"} to analytics.jsonl in the data directory (owner-only file).
// Without a data directory nothing is written to disk.
//
// The file stays under MaxFileBytes: a line that would take it past that first moves it to
// analytics.jsonl.1 (replacing the one before), so at most twice that is on disk, the newest events
// kept. The last KeptLines events are also held in memory.
class AnalyticsLog {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";
    static constexpr std::string_view RotatedFileName = "analytics.jsonl.1";
    static constexpr std::uintmax_t MaxFileBytes = 4u << 20;
    static constexpr std::size_t KeptLines = 256;

    static void Write(std::string_view service, std::string_view name, const nlohmann::json& params);
    // The last KeptLines events written since start or the last Clear, oldest first.
    static const std::vector<nlohmann::json>& Lines();
    static void Clear();
};

} // namespace engine
