/*
 * Looks a sound up by its key and starts it on the source the caller hands in; the switch is read
 * again on each call, so a change counts from the next sound on.
 */
#include "screens/AudioManager.h"

#include "publisher/services/PlayerSwitches.h"

#include <algorithm>

namespace Controllers {

void AudioManager::Play(std::string_view key, engine::AudioSource& audioSource, bool isLoop) {
    if (!Vantor::PlayerSwitches::Get(Vantor::PlayerSwitches::Switch::SoundEffect)) {
        return;
    }
    const auto entry = std::find_if(audioList.begin(), audioList.end(),
                                    [key](const AudioData& data) { return data.key == key; });
    // An entry whose clip is not set counts as a missing key.
    if (entry == audioList.end() || !entry->clip) {
        return;
    }
    audioSource.SetVolume(entry->volume);
    if (!isLoop) {
        audioSource.PlayOneShot(entry->clip);
        return;
    }
    audioSource.SetClip(entry->clip);
    audioSource.Play();
}

void AudioManager::PlayAudio(std::string_view key, engine::AudioSource& audioSource, bool isLoop) {
    Play(key, audioSource, isLoop);
}

} // namespace Controllers
