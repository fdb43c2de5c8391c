#pragma once

#include "app/Options.h"
#include "app/Recorder.h"

#include <cstdint>

namespace app {

// Exit code of a replay that departs from its recording.
constexpr int kExitReplayDeparted = 3;

// --replay FILE: plays the recording headless, or in a window with --screenshot; with --record it
// writes the same run anew. Prints the level lines to stdout and the verdict to stderr.
int RunReplay(const Options& options);

// What --record keeps of the command line.
RecordSettings RecordSettingsFor(const Options& options);
// The seed of a recorded run: the one given, else a fresh one (written into the recording).
std::uint64_t RecordedSeed(const Options& options);

} // namespace app
