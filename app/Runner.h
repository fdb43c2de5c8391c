#pragma once

#include "app/Options.h"

namespace app {

// Sets up the engine for a run (data directory, store, seed, scenes) and runs the frame loop.
// Returns the process exit code.
int Run(const Options& options);

} // namespace app
