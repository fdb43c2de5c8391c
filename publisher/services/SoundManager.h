#pragma once

#include "publisher/services/BaseManager.h"

namespace Vantor {

// The publisher's sound service: music that follows the music switch and is held while a full-screen
// advertisement is up.
class SoundManager : public BaseManager {
public:
    void PauseMusic();
    void ResumeMusic();
    /* only when the music switch is on */
    void CheckMusic();

    bool IsMusicPlaying() const { return _playing; }
    bool IsMusicPaused() const { return _paused; }

    void Awake() override;
    void Start() override;

private:
    bool _playing = false;
    bool _paused = false;
};

} // namespace Vantor
