/*
 * Turns the source's state into calls on the current audio device and keeps the voice ids it gets
 * back, one for the source's own clip and a list for one-shots. Volume and mute changes are pushed
 * to the voices already started, while enabling and disabling drive Play and Stop.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"

#include <algorithm>

namespace engine {

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.f, 1.f);
    AudioDevice& device = AudioSystem::Device();
    if (_voice) {
        device.SetVolume(_voice, EffectiveVolume());
    }
    for (const OneShot& shot : _oneShots) {
        device.SetVolume(shot.voice, EffectiveVolume(shot.scale));
    }
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    // Reapplies the stored volume, which reaches the voices as 0 while muted and returns unchanged
    // on unmuting.
    SetVolume(_volume);
}

void AudioSource::Play() {
    AudioDevice& device = AudioSystem::Device();
    if (_voice) {
        device.Stop(_voice);
        _voice = 0;
    }
    if (_clip && IsActiveAndEnabled()) {
        _voice = device.Play(_clip, EffectiveVolume(), _loop);
    }
}

void AudioSource::Stop() {
    AudioDevice& device = AudioSystem::Device();
    if (_voice) {
        device.Stop(_voice);
        _voice = 0;
    }
    for (const OneShot& shot : _oneShots) {
        device.Stop(shot.voice);
    }
    _oneShots.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) {
        return;
    }
    AudioDevice& device = AudioSystem::Device();
    // Finished one-shots are dropped here, so the list stays bounded by what is still playing.
    std::erase_if(_oneShots, [&](const OneShot& s) { return !device.IsPlaying(s.voice); });
    const AudioClipPtr* take = clip->NextVariant();
    // A device that plays nothing returns 0, and no entry is kept.
    if (const auto voice = device.Play(take ? *take : clip, EffectiveVolume(volumeScale), false)) {
        _oneShots.push_back({voice, volumeScale});
    }
}

bool AudioSource::IsPlaying() const {
    return _voice && AudioSystem::Device().IsPlaying(_voice);
}

void AudioSource::OnEnable() {
    if (_playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
