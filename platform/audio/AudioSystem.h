#pragma once

#include "platform/audio/AudioDevice.h"

#include <memory>

namespace engine {

class NullAudioDevice;

// The audio device in use: the recorder until a real one is installed (the window runner installs the
// mixer when a device opens). Master volume scales every source.
class AudioSystem {
public:
    static AudioDevice& Device();
    static void Install(std::unique_ptr<AudioDevice> device);
    // The recorder when no real device is installed (tests read what was played), else null.
    static NullAudioDevice* Recorder();

    static float MasterVolume() { return _masterVolume; }
    static void SetMasterVolume(float volume);

    // A fresh recorder, master volume 1 (tests, scene of a fresh run).
    static void Reset();

private:
    static std::unique_ptr<AudioDevice>& Slot();
    static inline float _masterVolume = 1.f;
};

} // namespace engine
