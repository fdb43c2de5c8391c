#pragma once

#include "platform/audio/AudioDevice.h"

#include <memory>

namespace engine {

// SDL2_mixer on the machine's audio device: 32 channels, 44.1 kHz stereo. Clips are converted to the
// device format once and kept while they live.
class MixerAudioDevice final : public AudioDevice {
public:
    // Null, with a warning in the log, when no audio device can be opened (the game goes on silent).
    static std::unique_ptr<MixerAudioDevice> Open();
    ~MixerAudioDevice() override;

    VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetPaused(bool paused) override;
    void SetMasterVolume(float volume) override;
    void StopAll() override;

private:
    MixerAudioDevice();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
