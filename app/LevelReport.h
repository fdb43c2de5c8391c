#pragma once

#include <string>

namespace app {

// The per-level record of --report FILE: one JSON object a line for every completed level, with the
// level number, its template (index in the level list), the seconds of each stage, the coins paid, the
// money earned in the level and held after it, the three upgrade levels and the most coins alive at
// once. Balance tools read it.
class LevelReport {
public:
    // Before the run starts: truncates the file and joins every game scene that loads. Throws
    // std::runtime_error when the file cannot be opened.
    static void Install(const std::string& path);
    // Flushes and closes the file.
    static void Uninstall();
};

} // namespace app
