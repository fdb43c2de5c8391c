#include "tests/app/GameProcess.h"
#include "tests/support/TempDirectory.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace app_test {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The command line's side of a replay: what it prints and the exit code a script or a bug report's
// reader goes by, for a recording that matches, one that departs and one this build must refuse. (In
// the CommandLine suite, which the emulated arm64 run leaves out: it starts the executable.)
TEST(CommandLine, ReplayExitCodesSayWhetherTheRecordingWasPlayedAsRecorded) {
    engine::test::TempDirectory scratch("replay-command");
    const std::string golden = Read(COIN_REPLAY_GOLDEN);
    ASSERT_FALSE(golden.empty());
    // A recorded run cut to its first 300 frames, as the recorder would have left it.
    const auto cut = [&](std::string text) {
        const std::size_t frames = text.find("\"frames\": ");
        text.replace(frames, text.find(',', frames) - frames, "\"frames\": 300");
        const std::size_t lines = text.find("\"levels_complete\": [");
        const std::size_t end = text.find("]\n  ],", lines) + 5;
        text.replace(lines, end - lines, "\"levels_complete\": []");
        return text;
    };
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"as recorded", "", "", 0, "the replay matches the recording: 300 frames"},
        {"a state hash that differs", "[200,\"", "[200,\"0", 3,
         "departs from the recording at frame 200"},
        {"another version", "\"version\": \"", "\"version\": \"0.0.0-", 2, "made by version 0.0.0-"},
        {"a damaged file", "\"seed\":", "\"sed\":", 2, "'seed' is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = cut(golden);
        if (!c.from.empty()) {
            const std::size_t at = text.find(c.from);
            ASSERT_NE(at, std::string::npos) << c.from;
            text.replace(at, c.from.size(), c.to);
            if (c.exitCode == 3) {
                text.erase(text.find(c.to) + c.to.size(), 1); // the hash keeps its 16 digits
            }
        }
        const std::filesystem::path file = scratch.Path() / "run.json";
        std::ofstream(file, std::ios::trunc) << text;
        const GameRun run = RunGame({"--replay", file.string()}, scratch.Path(), {"DISPLAY", "WAYLAND_DISPLAY"},
                                    {{"SDL_AUDIODRIVER", "dummy"}, {"HOME", (scratch.Path() / "home").string()}});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "home")) << "a replay never opens a player's store";
    }
}

} // namespace
} // namespace app_test
