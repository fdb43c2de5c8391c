#pragma once

namespace engine {

// SIGINT and SIGTERM end a run. The first one asks the frame loop to stop after its frame, so the run
// shuts down as usual; a second one, or a frame still running when the grace period is over, ends the
// process at once with exit code 128 + the signal. What the store has committed survives such an end
// (its journal is write-ahead); the handlers themselves only set a flag, arm an alarm and _exit.
class StopSignals {
public:
    static constexpr unsigned DefaultGraceSeconds = 3;

    // Takes over SIGINT, SIGTERM and SIGALRM for the rest of the process.
    static void Install(unsigned graceSeconds = DefaultGraceSeconds);
    // Whether a stop signal has arrived.
    static bool Requested();
    // The first stop signal that arrived, or 0.
    static int Signal();
};

} // namespace engine
