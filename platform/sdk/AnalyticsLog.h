#pragma once

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace engine {

// The analytics, progression and attribution SDKs' stand-in: every event is appended as one JSON line
// {"service", "name", "params", "time"} to analytics.jsonl in the data directory (owner-only file).
// Without a data directory nothing is written to disk. The lines of the run are also kept in memory.
class AnalyticsLog {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";

    static void Write(std::string_view service, std::string_view name, const nlohmann::json& params);
    // The events written since start or the last Clear, in order.
    static const std::vector<nlohmann::json>& Lines();
    static void Clear();
};

} // namespace engine
