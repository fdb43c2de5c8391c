#pragma once

#include <cstdint>

namespace engine {

// The preset patterns of the phone haptics libraries.
enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

// What a preset becomes on a rumble motor: the strength of the low- and high-frequency motors (0..1) for
// a number of milliseconds.
struct RumblePulse {
    float lowFrequency = 0.f;
    float highFrequency = 0.f;
    std::uint32_t milliseconds = 0;
};

RumblePulse PulseOf(HapticPreset preset);
const char* ToString(HapticPreset preset);

} // namespace engine
