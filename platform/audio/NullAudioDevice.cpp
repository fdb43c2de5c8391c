/*
 * Simulates playback by the clock: Play logs the sound and stores a voice with its end time, and
 * IsPlaying compares that time with now.
 */
#include "platform/audio/NullAudioDevice.h"

#include "platform/time/Time.h"

#include <algorithm>

namespace engine {

AudioDevice::VoiceId NullAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip) {
        return 0;
    }
    const double now = Time::unscaledTimeAsDouble();
    // The oldest entry makes room first, so the log holds at most kPlayedKept sounds.
    if (_played.size() == kPlayedKept) {
        _played.pop_front();
    }
    _played.push_back({clip->Name(), volume, loop, now});
    std::erase_if(_voices, [&](const Voice& v) { return v.end >= 0.0 && v.end <= now; });
    const VoiceId id = _next++;
    // A 2 s clip started at 10 ends at 12; a loop gets -1, which no clock reading reaches.
    _voices.push_back({id, loop ? -1.0 : now + static_cast<double>(clip->Length()), volume});
    return id;
}

void NullAudioDevice::Stop(VoiceId voice) {
    std::erase_if(_voices, [&](const Voice& v) { return v.id == voice; });
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : _voices) {
        if (v.id == voice) {
            v.volume = volume;
        }
    }
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    const double now = Time::unscaledTimeAsDouble();
    // Expired voices stay listed until the next Play, hence the time check.
    return std::any_of(_voices.begin(), _voices.end(),
                       [&](const Voice& v) { return v.id == voice && (v.end < 0.0 || v.end > now); });
}

} // namespace engine
