#include "platform/core/StopSignals.h"
#include "platform/store/SqliteStore.h"
#include "tests/support/TempDirectory.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A run in a child process: frames of the given length, each one checking for a stop first; the child
// tells the parent through a pipe once it is in its frame loop.
pid_t StartRun(unsigned graceSeconds, std::chrono::milliseconds frame, int ready) {
    const pid_t child = fork();
    if (child != 0) {
        return child;
    }
    engine::StopSignals::Install(graceSeconds);
    const char byte = 1;
    if (write(ready, &byte, 1) != 1) {
        _exit(90);
    }
    for (;;) {
        if (engine::StopSignals::Requested()) {
            _exit(engine::StopSignals::Signal() == SIGTERM || engine::StopSignals::Signal() == SIGINT ? 0 : 91);
        }
        std::this_thread::sleep_for(frame); // sleep_for resumes after a signal: a frame that will not end
    }
}

// The child's exit status, or -1 when it is still running after the deadline (it is then killed).
int WaitFor(pid_t child, std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(10ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

TEST(StopSignals, EndARunAfterItsFrameOrPromptlyWhenTheFrameIsStuck) {
    struct Case {
        const char* what;
        unsigned grace;
        std::chrono::milliseconds frame;
        std::vector<int> signals;
        int exitCode;
    };
    const std::vector<Case> cases = {
        {"short frames end cleanly at the next frame", 60, 5ms, {SIGTERM}, 0},
        {"so does an interrupt from the terminal", 60, 5ms, {SIGINT}, 0},
        {"a frame stuck for minutes ends when the grace is over", 1, 600'000ms, {SIGTERM}, 128 + SIGTERM},
        {"a second signal ends a stuck frame at once", 600, 600'000ms, {SIGINT, SIGINT}, 128 + SIGINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = StartRun(c.grace, c.frame, pipeEnds[1]);
        ASSERT_GT(child, 0);
        char byte = 0;
        ASSERT_EQ(read(pipeEnds[0], &byte, 1), 1);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        for (int signal : c.signals) {
            std::this_thread::sleep_for(20ms); // into the frame
            kill(child, signal);
        }
        // Far below the stuck frame's length and the longer grace, far above the short one.
        EXPECT_EQ(WaitFor(child, 30s), c.exitCode);
    }
}

// The game itself, stopped from outside once it has completed a level.
TEST(StopSignals, StopTheGameWithWhatItCommittedKept) {
    engine::test::TempDirectory scratch("stopped-run");
    const std::filesystem::path data = scratch.Path() / "data";
    const std::filesystem::path printed = scratch.Path() / "printed.txt";
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        if (!std::freopen(printed.c_str(), "w", stdout)) {
            _exit(126);
        }
        execl(COIN_GAME_BINARY, COIN_GAME_BINARY, "--headless", "--autoplay", "--seed", "1", "--data-dir",
              data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto completed = [&] {
        std::ifstream in(printed);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return text.find("level 1 complete") != std::string::npos;
    };
    const auto end = std::chrono::steady_clock::now() + 120s;
    while (!completed() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(completed()) << "the game completed no level in two minutes";
    kill(game, SIGTERM);
    EXPECT_EQ(WaitFor(game, 30s), 0);

    engine::SqliteStore store(data);
    const std::optional<std::string> levelIndex = store.GetString("level_index");
    ASSERT_TRUE(levelIndex);
    EXPECT_GE(std::stoi(*levelIndex), 1) << "the completed level stays completed";
}

} // namespace
