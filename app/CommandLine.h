#pragma once

#include "app/Options.h"

#include <optional>

namespace app {

// Reads the command line into options and settles where the player's data goes. Returns the exit code
// when the run ends here (0 after --help; non-zero, with the reason printed, for a value refused), or
// nullopt to go on.
std::optional<int> ReadCommandLine(int argc, const char* const* argv, Options& options);

} // namespace app
