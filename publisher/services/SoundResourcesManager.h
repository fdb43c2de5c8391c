#pragma once

#include "platform/audio/AudioClip.h"
#include "publisher/services/AResourcesManager.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Vantor {

// The publisher's sound tables: every clip of "Sounds/Effects" and "Sounds/Musics", by name.
class SoundResourcesManager : public AResourcesManager {
public:
    static constexpr std::string_view EffectsFolder = "Sounds/Effects";
    static constexpr std::string_view MusicsFolder = "Sounds/Musics";

    std::map<std::string, std::shared_ptr<const engine::AudioClip>> effects;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> musics;

    void Awake() override;
};

} // namespace Vantor
