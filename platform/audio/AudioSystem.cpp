/*
 * Holds the one device that sources play through, starting with a recorder, and carries the master
 * volume over from device to device.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/NullAudioDevice.h"

#include <algorithm>

namespace engine {

std::unique_ptr<AudioDevice>& AudioSystem::Slot() {
    // Never destroyed: sources of scenes torn down during exit may still stop their voices.
    static auto* device = new std::unique_ptr<AudioDevice>(std::make_unique<NullAudioDevice>());
    return *device;
}

AudioDevice& AudioSystem::Device() {
    return *Slot();
}

void AudioSystem::Install(std::unique_ptr<AudioDevice> device) {
    // Passing null puts a fresh recorder in place, so Device() has something to return.
    Slot() = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    Slot()->SetMasterVolume(_masterVolume);
}

NullAudioDevice* AudioSystem::Recorder() {
    return dynamic_cast<NullAudioDevice*>(Slot().get());
}

void AudioSystem::SetMasterVolume(float volume) {
    _masterVolume = std::clamp(volume, 0.f, 1.f);
    Device().SetMasterVolume(_masterVolume);
}

void AudioSystem::Reset() {
    _masterVolume = 1.f;
    // The volume is reset first because Install hands the stored value to the new device.
    Install(nullptr);
}

} // namespace engine
