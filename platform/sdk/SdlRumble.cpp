/*
 * Finds one SDL device that can rumble and wraps it as a motor. OpenSdlRumble starts the
 * subsystems, tries controllers and then haptic devices, and hands the open handle to an
 * SdlRumble, which owns it from then on. Whatever was started is stopped again, either at once
 * when no device is found or when the motor is destroyed.
 */
#include "platform/sdk/SdlRumble.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

std::uint16_t Strength(float fraction) {
    // Clamping keeps the result within 16 bits; the cast drops the fraction, so 0.5 becomes 32767.
    return static_cast<std::uint16_t>(std::clamp(fraction, 0.f, 1.f) * 65535.f);
}

class SdlRumble final : public RumbleMotor {
public:
    SdlRumble(Uint32 subsystem, SDL_GameController* controller, SDL_Haptic* haptic)
        : _subsystem(subsystem), _controller(controller), _haptic(haptic) {}
    // The device is closed first, because its handle is not usable once its subsystem has quit.
    ~SdlRumble() override {
        if (_controller) {
            SDL_GameControllerClose(_controller);
        }
        if (_haptic) {
            SDL_HapticClose(_haptic);
        }
        SDL_QuitSubSystem(_subsystem);
    }
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    void Rumble(const RumblePulse& pulse) override {
        if (_controller) {
            SDL_GameControllerRumble(_controller, Strength(pulse.lowFrequency), Strength(pulse.highFrequency),
                                     pulse.milliseconds);
        } else if (_haptic) {
            // This call takes a single strength, so the stronger motor value wins: a pulse of 0.2
            // and 0.35 plays at 0.35.
            SDL_HapticRumblePlay(_haptic, std::max(pulse.lowFrequency, pulse.highFrequency),
                                 pulse.milliseconds);
        }
    }

private:
    Uint32 _subsystem;
    SDL_GameController* _controller;
    SDL_Haptic* _haptic;
};

SDL_GameController* OpenController() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) {
            continue;
        }
        // Rumble support can only be asked of an open controller, so one without it is closed
        // again before moving on.
        if (SDL_GameController* controller = SDL_GameControllerOpen(i)) {
            if (SDL_GameControllerHasRumble(controller)) {
                return controller;
            }
            SDL_GameControllerClose(controller);
        }
    }
    return nullptr;
}

SDL_Haptic* OpenHaptic() {
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        if (SDL_Haptic* haptic = SDL_HapticOpen(i)) {
            // SDL needs the rumble effect initialised before SDL_HapticRumblePlay can use it, so a
            // device failing either step is passed over.
            if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
                return haptic;
            }
            SDL_HapticClose(haptic);
        }
    }
    return nullptr;
}

} // namespace

std::unique_ptr<RumbleMotor> OpenSdlRumble() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return nullptr;
    }
    // Collects only the subsystems that did start; SDL counts starts, so each one must be matched
    // by one quit.
    Uint32 subsystem = 0;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        subsystem |= SDL_INIT_GAMECONTROLLER;
    }
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        subsystem |= SDL_INIT_HAPTIC;
    }
    SDL_GameController* controller = (subsystem & SDL_INIT_GAMECONTROLLER) ? OpenController() : nullptr;
    SDL_Haptic* haptic = !controller && (subsystem & SDL_INIT_HAPTIC) ? OpenHaptic() : nullptr;
    if (!controller && !haptic) {
        if (subsystem != 0) {
            SDL_QuitSubSystem(subsystem);
        }
        return nullptr;
    }
    const char* name =
        controller ? SDL_GameControllerName(controller) : SDL_HapticName(SDL_HapticIndex(haptic));
    Log::Info("haptics: rumbling through {}", name ? name : "an unnamed device");
    return std::make_unique<SdlRumble>(subsystem, controller, haptic);
}

} // namespace engine
