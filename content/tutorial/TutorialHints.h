#pragma once

#include "platform/core/GameObject.h"

#include <vector>

namespace engine {
class Button;
}
namespace Tutorial {
class BaseTutorial;
class TutorialManager;
} // namespace Tutorial

namespace game {

// The scene's hints in one place, for whoever plays the game without a hand on the screen.
class TutorialHints : public engine::Component {
public:
    engine::Ref<Tutorial::TutorialManager> manager;
    std::vector<engine::Ref<Tutorial::BaseTutorial>> steps;

    // The button a player presses to go on with the hint on screen; none when no hint waits for one.
    engine::Button* ButtonToPress() const;
};

} // namespace game
