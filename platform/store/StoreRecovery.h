#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// What can still be read from a damaged store file: the rows SQLite returns before it meets the
// damage, read from the front of the table and again from its back.
class StoreRecovery {
public:
    struct Row {
        std::string key;
        std::string type; // "int", "float" or "string"
        std::variant<std::int64_t, double, std::string> value;
    };

    // Reads a copy made at `scratch` (removed afterwards), so that the damaged file stays as it was.
    // Never throws: a file with nothing readable gives no rows.
    static std::vector<Row> ReadableRows(const std::filesystem::path& damaged,
                                         const std::filesystem::path& scratch);
};

} // namespace engine
