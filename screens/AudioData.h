#pragma once

#include "platform/audio/AudioClip.h"

#include <string>

namespace Controllers {

// One sound of the studio's sound list.
struct AudioData {
    std::string key;
    engine::AudioClipPtr clip;
    float volume = 1.f;
};

} // namespace Controllers
