#pragma once

#include "platform/ui/Sprite.h"
#include "publisher/services/BaseManager.h"

#include <string>
#include <vector>

namespace Vantor {

// The language service: the offered languages, the current one (stored), and a step to the next.
class I18nManager : public BaseManager {
public:
    std::vector<std::string> languages{"EN"};

    std::string CurrentLanguage();
    // The current language's flag.
    engine::SpritePtr CurrentFlag();
    void NextLanguage();

    void Awake() override;
};

} // namespace Vantor
