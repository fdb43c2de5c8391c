#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace Tutorial {
class TutorialManager;
}

namespace game {

// Each level brings its own machine and upgrade controller; this hands them to the hint manager when
// the level has loaded.
class TutorialLevelBinder : public engine::Component {
public:
    engine::Ref<Tutorial::TutorialManager> manager;

    void Awake() override;

private:
    engine::Subscription _levelLoaded;
};

} // namespace game
