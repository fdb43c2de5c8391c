#pragma once

#include "platform/tween/Ease.h"

#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The designer's values the scenes are built with, read from assets/framework/*.json and assets/screens/sounds.json. Reading fails with
// one engine::DataError naming the file, the field and what was expected.
struct GameConfig {
    struct Launch {
        int redirectSceneIndex = 1;
        float fadeInTime = 0.f;
        float fadeOutTime = 0.f;
        float delayTime = 0.f;
        std::optional<engine::Ease> ease;
    };
    struct Money {
        float initialValue = 0.f;
        float earnTextUpDistance = 1.f; // screen pixels
        float earnTextTime = 1.f;
    };
    // The visibility flags and delay of one screen.
    struct Screen {
        bool showOnLoad = false;
        bool showOnStart = false;
        bool showOnSuccess = false;
        bool showOnFail = false;
        bool hasDelay = false;
        float delayDuration = 0.f;
    };
    struct Screens {
        Screen start;
        Screen level;
        Screen currency;
        Screen win;
        Screen fail;
        Screen tutorial;
        float playButtonScaleMultiplier = 1.3f;
        float playButtonAnimSec = 0.5f;
        float nextButtonDelay = 2.f;
        float currencyIncreaseDuration = 0.f;
        float winPictureGrowDuration = 0.75f;
        float winStarGrowDuration = 0.5f;
        float winStarDelay = 0.1f;
        int showTutorialUntilThisLevel = 0;
    };
    struct Levels {
        std::vector<std::string> names; // the level list in play order
        int loopLevelsStartIndex = 1;
        bool loopLevelGetRandom = true;
        glm::vec3 customGravity{0.f};
    };

    Launch launch;
    Money money;
    Screens screens;
    Levels levels;
    std::map<std::string, float> soundVolumes; // by sound key

    // Reads framework/launch, framework/money, framework/screens, framework/levels and screens/sounds.
    static GameConfig Load();
};

} // namespace game
