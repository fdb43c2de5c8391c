// The game's own executable in child processes: one game per data directory, and a store that fails
// for good in the middle of a run.
#include "platform/store/SqliteStore.h"
#include "tests/support/TempDirectory.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the game with the arguments, its output going to the two files; `prepare` runs in the child
// just before the game replaces it.
pid_t StartGame(const std::vector<std::string>& arguments, const fs::path& out, const fs::path& err,
                const std::function<void()>& prepare = {}) {
    std::vector<char*> argv{const_cast<char*>(COIN_GAME_BINARY)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child != 0) {
        return child;
    }
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (outFd < 0 || errFd < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0) {
        _exit(126);
    }
    if (prepare) {
        prepare();
    }
    execv(COIN_GAME_BINARY, argv.data());
    _exit(127);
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

TEST(GameProcess, ASecondGameOnTheSameDataDirectoryRefusesAtOnceAndNamesIt) {
    engine::test::TempDirectory scratch("one-game");
    const fs::path data = scratch.Path() / "data";
    const std::vector<std::string> play = {"--headless", "--autoplay", "--seed", "1", "--data-dir", data.string()};
    const pid_t first = StartGame(play, scratch.Path() / "first.out", scratch.Path() / "first.err");
    ASSERT_GT(first, 0);
    // The first game writes its process id into the lock file once it holds the lock.
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (ReadText(data / "coin-cascade.lock") != std::to_string(first) + "\n" &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(20ms);
    }

    const pid_t second = StartGame(play, scratch.Path() / "second.out", scratch.Path() / "second.err");
    EXPECT_EQ(WaitFor(second, 30s), 1) << "the second game must not play on the first one's progress";
    const std::string refused = ReadText(scratch.Path() / "second.err");
    EXPECT_NE(refused.find(data.string()), std::string::npos) << refused;
    EXPECT_NE(refused.find("in use by another running game"), std::string::npos) << refused;

    int status = 0;
    EXPECT_EQ(waitpid(first, &status, WNOHANG), 0) << "the first game plays on";
    kill(first, SIGTERM);
    EXPECT_EQ(WaitFor(first, 60s), 0);
    const pid_t third = StartGame({"--headless", "--frames", "5", "--data-dir", data.string()},
                                  scratch.Path() / "third.out", scratch.Path() / "third.err");
    EXPECT_EQ(WaitFor(third, 60s), 0) << "the directory is free again: " << ReadText(scratch.Path() / "third.err");
}

// Files may grow to 100 KiB only: the store's log outgrows that early in the first level, and writing
// it fails with an I/O error, which no retry can mend.
TEST(GameProcess, AStoreThatFailsForGoodEndsTheRunInOrderWithItsCause) {
    engine::test::TempDirectory scratch("store-fails");
    const fs::path data = scratch.Path() / "data";
    const fs::path err = scratch.Path() / "game.err";
    const pid_t game = StartGame({"--headless", "--autoplay", "--levels", "3", "--seed", "5", "--data-dir",
                                  data.string()},
                                 scratch.Path() / "game.out", err, [] {
                                     std::signal(SIGXFSZ, SIG_IGN);
                                     const rlimit limit{100 * 1024, 100 * 1024};
                                     setrlimit(RLIMIT_FSIZE, &limit);
                                 });
    ASSERT_GT(game, 0);
    EXPECT_EQ(WaitFor(game, 300s), 1);
    const std::string printed = ReadText(err);
    EXPECT_NE(printed.find("coin-cascade: " + (data / "prefs.db").string() + ": cannot commit: disk I/O error"),
              std::string::npos)
        << printed;
    // A sanitizer's report exits 1 too.
    EXPECT_EQ(printed.find("Sanitizer"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("runtime error"), std::string::npos) << printed;

    engine::SqliteStore store(data);
    EXPECT_TRUE(store.HasKey("first-run-v1.1.2")) << "what was committed before is still there";
    for (const auto& entry : fs::directory_iterator(data)) {
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << "the file is sound";
    }
}

} // namespace
