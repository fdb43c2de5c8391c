#pragma once

#include "platform/sdk/HapticPreset.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class RumbleMotor;

// Plays haptic presets. The last KeptPresets played are recorded (tests read them); it also rumbles a
// device where one is offered: the motor set by SetMotor, or else, in a windowed run, the first SDL game
// controller or haptic device that can rumble (looked for once, at the first preset).
class Haptics {
public:
    static constexpr std::size_t KeptPresets = 256;

    static void Play(HapticPreset preset);

    // The last KeptPresets presets played since the last reset or clear, oldest first.
    static const std::vector<HapticPreset>& Played();
    static void ClearPlayed();

    // Replaces the device; null plays nothing on a device (presets are still recorded).
    static void SetMotor(std::unique_ptr<RumbleMotor> motor);

    // Forgets the record and closes the device (tests, shutdown).
    static void Reset();
};

} // namespace engine
