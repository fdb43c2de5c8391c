/*
 * Finds the button that moves the current hint on: the manager's panel comes first, then the steps
 * in list order.
 */
#include "content/tutorial/TutorialHints.h"

#include "platform/ui/Button.h"
#include "tutorial/BaseTutorial.h"
#include "tutorial/TutorialManager.h"

namespace game {

namespace {
bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->ActiveInHierarchy();
}
} // namespace

engine::Button* TutorialHints::ButtonToPress() const {
    if (manager && Shown(manager->tutorialPanel) && manager->tutorialMainButton) {
        return manager->tutorialMainButton.Get();
    }
    for (const engine::Ref<Tutorial::BaseTutorial>& step : steps) {
        if (!step || !Shown(step->tutorialPanel) || !step->handlerButton) {
            continue;
        }
        engine::Button* button = step->handlerButton.Get();
        // A step's panel can be showing while its button is hidden or not interactable; the search
        // then goes on to the next step.
        if (button->gameObject().ActiveInHierarchy() && button->IsInteractable()) {
            return button;
        }
    }
    return nullptr;
}

} // namespace game
