#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>

namespace engine {

// Where sounds go: a mixer on a real audio device or the recorder of headless runs.
class AudioDevice {
public:
    using VoiceId = std::uint64_t; // 0: nothing is playing

    virtual ~AudioDevice() = default;
    virtual VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Pauses or resumes everything (the app going to the background).
    virtual void SetPaused(bool paused) = 0;
    // Scales every voice, 0..1.
    virtual void SetMasterVolume(float volume) = 0;
    virtual void StopAll() = 0;
};

} // namespace engine
