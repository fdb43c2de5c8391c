#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace app_test {

struct GameRun {
    int exitCode = -1;  // -1: killed at the deadline; 1000 + the signal when one ended it
    std::string errors; // what it printed to stderr
};

// Runs the game's executable (no shell) in the working directory given, with the parent's environment
// less `unset` and with `set` added, and waits for it, killing it at the deadline.
GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& workingDirectory,
                const std::vector<std::string>& unset = {},
                const std::vector<std::pair<std::string, std::string>>& set = {},
                std::chrono::seconds deadline = std::chrono::seconds(60));

} // namespace app_test
