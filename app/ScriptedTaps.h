#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// Taps a developer scripts on the command line (--tap X,Y@FRAME), so a screenshot can show a screen
// only a finger opens: X and Y are fractions of the screen from its top-left corner, FRAME the frame on
// which the finger goes down; it lifts on the next one.
struct ScriptedTap {
    float x = 0.f;
    float y = 0.f;
    unsigned long long frame = 0;
};

class ScriptedTaps {
public:
    // "0.1,0.06@120"; throws std::invalid_argument naming what is wrong.
    static ScriptedTap Parse(std::string_view text);
    // Every scene that loads gets a finger that plays the taps whose frames are still ahead.
    static void Install(std::vector<ScriptedTap> taps);
};

} // namespace app
