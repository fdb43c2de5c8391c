#pragma once

#include "platform/sdk/RumbleMotor.h"

#include <memory>

namespace engine {

// The first game controller with rumble, else the first haptic device that can rumble (a phone's
// vibrator), through SDL. Null when SDL's video is not running (headless runs) or no device offers it.
std::unique_ptr<RumbleMotor> OpenSdlRumble();

} // namespace engine
