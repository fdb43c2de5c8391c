#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "publisher/services/BaseManager.h"

namespace Vantor {

// The publisher's sound service: music that follows the music switch (from either settings panel, at
// once) and is held while a full-screen advertisement is up.
class SoundManager : public BaseManager {
public:
    void PauseMusic();
    void ResumeMusic();
    /* only when the music switch is on */
    void CheckMusic();

    // Whether music is meant to be heard now (switch on, not held); it sounds when a music clip exists.
    bool IsMusicPlaying() const { return _playing; }
    bool IsMusicPaused() const { return _paused; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription _switchChanged;
    engine::Ref<engine::AudioSource> _music;
    bool _playing = false;
    bool _paused = false;
};

} // namespace Vantor
