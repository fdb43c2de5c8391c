#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "screens/AudioData.h"

#include <string_view>
#include <vector>

namespace Controllers {

// Plays the studio's sounds by key on the caller's own audio source, while the player's sound switch
// (shared by both settings panels) is on. Sounds already playing are left alone when the switch goes off.
class AudioManager : public engine::Component {
public:
    std::vector<AudioData> audioList;

    // Looping: the clip becomes the source's own and restarts it; otherwise it plays once over whatever
    // the source plays. A key with no entry plays nothing.
    void Play(std::string_view key, engine::AudioSource& audioSource, bool isLoop);
    void PlayAudio(std::string_view key, engine::AudioSource& audioSource, bool isLoop);
};

} // namespace Controllers
