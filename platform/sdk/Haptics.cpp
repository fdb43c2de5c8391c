/*
 * Records each preset before trying the device, so the record is the same with or without a motor.
 * All state sits in one function-local object, built at first use.
 */
#include "platform/sdk/Haptics.h"

#include "platform/core/Application.h"
#include "platform/sdk/RumbleMotor.h"
#include "platform/sdk/SdlRumble.h"

namespace engine {
namespace {

struct State {
    std::vector<HapticPreset> played;
    std::unique_ptr<RumbleMotor> motor;
    bool lookedForDevice = false;
};

State& S() {
    static State state;
    return state;
}

} // namespace

void Haptics::Play(HapticPreset preset) {
    State& s = S();
    if (s.played.size() >= KeptPresets) {
        s.played.erase(s.played.begin());
    }
    s.played.push_back(preset);
    // The flag is set before the search, so a failed search isn't repeated at every preset.
    if (!s.motor && !s.lookedForDevice && !Application::IsHeadless()) {
        s.lookedForDevice = true;
        s.motor = OpenSdlRumble();
    }
    if (s.motor) {
        s.motor->Rumble(PulseOf(preset));
    }
}

const std::vector<HapticPreset>& Haptics::Played() {
    return S().played;
}

void Haptics::ClearPlayed() {
    S().played.clear();
}

void Haptics::SetMotor(std::unique_ptr<RumbleMotor> motor) {
    S().motor = std::move(motor);
    // Counts as a finished search; otherwise a null motor would make the next Play look for a
    // device.
    S().lookedForDevice = true;
}

void Haptics::Reset() {
    State& s = S();
    s.played.clear();
    s.motor.reset();
    s.lookedForDevice = false;
}

} // namespace engine
