/*
 * Starts the game's executable through RunGame and judges each run from outside: by its exit code,
 * by what it wrote to stderr and by the files it left. Each run has a temporary directory as its
 * working directory and has the display variables removed, so the result does not depend on the
 * desktop of the machine that runs the tests.
 */
#include "tests/app/GameProcess.h"
#include "tests/support/TempDirectory.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace app_test {
namespace {

using namespace std::chrono_literals;

// No display of any kind, so that every run here is what a machine without one sees.
const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR",
                                             "SDL_VIDEODRIVER"};

TEST(CommandLine, RefusesValuesThatWouldHangOrMisplaceTheSave) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::pair<std::string, std::string>> env;
        const char* says; // nullptr: the run is accepted and plays its frame
    };
    // Each row adds its arguments or environment to a one-frame headless run. The two large seeds
    // are neighbours at the limit: 18446744073709551615 is 2^64 - 1, the largest value 64 bits
    // hold, and one more must be refused.
    const std::vector<Case> cases = {
        {"a frame delta that is not a number", {"--fixed-dt", "nan"}, {}, "'nan' is not a finite number"},
        {"an endless frame delta", {"--fixed-dt", "inf"}, {}, "'inf' is not a finite number"},
        {"a negative seed", {"--seed", "-1"}, {}, "'-1' is not a seed"},
        {"a seed past 64 bits", {"--seed", "18446744073709551616"}, {}, "is not a seed"},
        {"the largest seed itself", {"--seed", "18446744073709551615"}, {}, nullptr},
        {"the longest frame delta", {"--fixed-dt", "0.25"}, {}, nullptr},
        {"an empty data directory", {"--data-dir", ""}, {}, "--data-dir: the path is empty"},
        {"a relative HOME", {}, {{"HOME", "home"}}, "HOME is a relative path ('home')"},
        {"a window size of nothing", {"--window-size", "0x960"}, {}, "is not a window size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::test::TempDirectory scratch("command-line");
        std::vector<std::string> args = {"--headless", "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // A row that sets HOME is about the default place of the save, so it must not get a data
        // directory, which would settle the place before HOME mattered. A row that brings its own
        // --data-dir keeps it.
        if (c.env.empty() && std::find(c.args.begin(), c.args.end(), "--data-dir") == c.args.end()) {
            args.insert(args.end(), {"--data-dir", (scratch.Path() / "data").string()});
        }
        std::vector<std::string> unset = kNoDisplay;
        // An inherited XDG_DATA_HOME could name the data directory in place of HOME, and the
        // relative HOME row would then test nothing.
        unset.push_back("XDG_DATA_HOME");
        // A home of its own, so that a run which is not refused never touches the player's real save.
        std::vector<std::pair<std::string, std::string>> env = c.env;
        if (env.empty()) {
            env.emplace_back("HOME", (scratch.Path() / "own-home").string());
        }
        const GameRun run = RunGame(args, scratch.Path(), unset, env, 30s);
        // Stops the whole test, not just this row, since the exit code checks below mean nothing
        // for a run that was killed.
        ASSERT_NE(run.exitCode, -1) << "still running at the deadline";
        if (c.says == nullptr) {
            EXPECT_EQ(run.exitCode, 0) << run.errors;
        } else {
            EXPECT_NE(run.exitCode, 0);
            // The exit code alone could come from another failure, so the message must name the
            // expected reason.
            EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        }
        // RunGame starts the game in the scratch directory, so a relative HOME of "home" would put
        // a save exactly here. The other rows use "own-home", which keeps this check clear of
        // them.
        EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "home"))
            << "nothing saved below the working directory";
    }
}

TEST(CommandLine, OfflineTheAdNetworkFillsNothingWhileOnlineItDoes) {
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "--offline" : "online");
        engine::test::TempDirectory scratch("offline");
        // The two runs differ in the --offline flag alone, and both are long enough, at 200
        // frames, for the online one to show its banner.
        std::vector<std::string> args = {"--headless", "--frames", "200", "--data-dir",
                                         (scratch.Path() / "data").string()};
        if (offline) {
            args.push_back("--offline");
        }
        const GameRun run = RunGame(args, scratch.Path(), kNoDisplay, {}, 60s);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        std::ifstream log(scratch.Path() / "data" / "analytics.jsonl");
        const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        // One comparison covers both runs: online the event must be in the log, offline it must
        // not. A log that cannot be read gives an empty text, which fails the online run.
        EXPECT_EQ(text.find("vt_banner_shown") != std::string::npos, !offline) << text;
    }
}

TEST(CommandLine, AWindowWithNoDisplaySaysSoWhileScreenshotsStillWork) {
    engine::test::TempDirectory scratch("no-display");
    const std::string data = (scratch.Path() / "data").string();
    // llvmpipe leaks on exit, which is not ours to report.
    const std::vector<std::pair<std::string, std::string>> quiet = {{"SDL_AUDIODRIVER", "dummy"},
                                                                    {"ASAN_OPTIONS", "detect_leaks=0"}};

    // Without --headless the game wants a window, and with no display it has to fail with a
    // message that says so.
    const GameRun window = RunGame({"--frames", "5", "--data-dir", data}, scratch.Path(), kNoDisplay, quiet);
    EXPECT_NE(window.exitCode, 0);
    EXPECT_NE(window.errors.find("no display"), std::string::npos) << window.errors;

    const std::filesystem::path shot = scratch.Path() / "shot.png";
    const GameRun screenshot = RunGame({"--screenshot", shot.string(), "--frames", "2", "--data-dir", data},
                                       scratch.Path(), kNoDisplay, quiet);
    // Exit code 77 skips the test only when the errors do not mention a display. A screenshot run
    // that complains of a missing display goes on to fail below, since it must work without one.
    if (screenshot.exitCode == 77 && screenshot.errors.find("no display") == std::string::npos) {
        GTEST_SKIP() << "no GL context can be made here: " << screenshot.errors;
    }
    EXPECT_EQ(screenshot.exitCode, 0) << screenshot.errors;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

} // namespace
} // namespace app_test
