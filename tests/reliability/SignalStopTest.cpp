#include "platform/core/StopSignals.h"

#include <chrono>
#include <csignal>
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

} // namespace
