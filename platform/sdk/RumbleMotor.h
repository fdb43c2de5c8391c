#pragma once

#include "platform/sdk/HapticPreset.h"

namespace engine {

// A device that can rumble: a phone's vibrator or a game controller's motors.
class RumbleMotor {
public:
    virtual ~RumbleMotor() = default;
    virtual void Rumble(const RumblePulse& pulse) = 0;
};

} // namespace engine
