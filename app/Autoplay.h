#pragma once

namespace app {

// The bot of --autoplay: it presses play, taps the machine in stage one and in stage two holds a
// finger down and steers the funnel over the best positive door. After every completed level it prints
//   level <number> complete: coins=<paid> earned=$<earned> money=$<money> sim=<seconds>s
// and with levels > 0 it quits the run (exit 0) once that many levels are complete.
class Autoplay {
public:
    // Before the run starts: the bot joins every game scene that loads. With heapStats it also prints
    //   heap: level <number> in-use=<bytes>
    // to stderr after every completed level (malloc's bytes in use, where the C library tells them).
    static void Install(int levels, bool heapStats = false);
};

} // namespace app
