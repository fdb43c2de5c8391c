#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/core/GameObject.h"

#include <vector>

namespace engine {

// Plays clips on the audio device: one clip of its own (Play restarts it, optionally looping) and any
// number of one-shots over it. Disabling or destroying the source stops everything it plays.
class AudioSource final : public Component {
public:
    const AudioClipPtr& Clip() const { return _clip; }
    void SetClip(AudioClipPtr clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    // Starts the clip when the source is enabled.
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    void Play();
    void Stop();
    // Plays a clip once over whatever the source plays, at Volume() x volumeScale.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.f);
    // Whether the source's own clip is playing.
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float EffectiveVolume(float scale = 1.f) const { return _mute ? 0.f : _volume * scale; }

    AudioClipPtr _clip;
    float _volume = 1.f;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = false;
    AudioDevice::VoiceId _voice = 0;
    struct OneShot {
        AudioDevice::VoiceId voice;
        float scale;
    };
    std::vector<OneShot> _oneShots;
};

} // namespace engine
