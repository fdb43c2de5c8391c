#pragma once

namespace game {

// Switches a developer sets on the command line; a player's build leaves them off.
struct DeveloperSwitches {
    // The measured frame rate in the top-left corner.
    static inline bool showFrameRate = false;
};

} // namespace game
