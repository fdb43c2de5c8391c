#pragma once

#include "platform/audio/AudioDevice.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace engine {

// The headless audio device: nothing is heard, but the latest sounds are recorded (a long run would
// otherwise keep every sound it ever played), and voices last as long as their clip in real time
// (looping ones until stopped), so "is playing" reads the same as on a device.
class NullAudioDevice final : public AudioDevice {
public:
    struct PlayedSound {
        std::string clip;
        float volume;
        bool loop;
        double time; // unscaled seconds since the start of the run
    };

    VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetPaused(bool paused) override { _paused = paused; }
    bool Paused() const { return _paused; }
    void StopAll() override { _voices.clear(); }
    void SetMasterVolume(float volume) override { _masterVolume = volume; }
    float MasterVolume() const { return _masterVolume; }

    // How many of the latest sounds Played() keeps.
    static constexpr std::size_t kPlayedKept = 512;

    // The latest sounds, oldest first.
    const std::deque<PlayedSound>& Played() const { return _played; }
    void ClearPlayed() { _played.clear(); }

private:
    struct Voice {
        VoiceId id;
        double end; // negative: loops
        float volume;
    };
    std::vector<Voice> _voices;
    std::deque<PlayedSound> _played;
    VoiceId _next = 1;
    bool _paused = false;
    float _masterVolume = 1.f;
};

} // namespace engine
