#pragma once

#include "app/Recording.h"

#include <cstdint>
#include <vector>

namespace app {

// The line of every completed level, as the bot prints it:
//   level <number> complete: coins=<paid> earned=$<earned> money=$<money> sim=<seconds>s
// where coins counts the payments since the level started. Recordings keep them and replays print them,
// with or without the bot.
class LevelLines {
public:
    // Before the first scene loads: joins every game scene. Frames are counted from `origin` (the
    // frame count before the run's first frame); with print, each line also goes to stdout.
    static void Install(std::uint64_t origin, bool print);
    static void Uninstall();
    static const std::vector<RecordedLine>& Lines();
};

} // namespace app
