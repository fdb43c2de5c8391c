#pragma once

#include "platform/core/Event.h"

#include <string_view>

namespace Vantor {

// The player's sound, music and vibration switches: one stored truth read and written by both settings
// panels, the game's sounds and haptics and the publisher's sound and vibration services. They sit under
// the publisher's keys (SOUNDEFFECT1, SOUNDMUSIC1, VIBRATION1): 1 is on, any other value off, absent on.
class PlayerSwitches {
public:
    enum class Switch { SoundEffect, SoundMusic, Vibration };

    static bool Get(Switch which);
    static void Set(Switch which, bool on);
    static void Toggle(Switch which) { Set(which, !Get(which)); }

    // The stored key of a switch.
    static std::string_view Name(Switch which);

    // Raised after every write, whoever made it, so every view and player follows at once.
    static inline engine::Event<Switch> OnChanged;
};

} // namespace Vantor
