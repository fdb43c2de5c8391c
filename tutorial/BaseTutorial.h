#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/routine/Routine.h"
#include "platform/tween/TweenHandle.h"
#include "tutorial/TutorialDataModel.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Tutorial {

// Common base of the hint steps: follows level start and stage completion, places the hand and the
// sentence, animates the hand (a tap pulse, or the swipe clip of its animator driven by "MoveStart"),
// and stores a finished hint as true under dataModel.name.
class BaseTutorial : public engine::Component {
public:
    static constexpr const char* kHandAnimationId = "HandAnimation";
    static constexpr const char* kMoveStartParameter = "MoveStart";

    // Raised by a hint that reports its closing.
    engine::Event<> TutorialOnClose;

    // The level number at the last level start.
    int LevelNumber() const { return _levelNumber; }
    // The stage number at the last stage completion; a level start leaves it as it was.
    int LevelStageNumber() const { return _levelStageNumber; }

    TutorialDataModel dataModel;
    engine::Ref<engine::GameObject> tutorialPanel;
    engine::Ref<engine::Text> tutorialText;
    engine::Ref<engine::GameObject> handImage;
    engine::Ref<engine::Transform> handTarget;
    engine::Ref<engine::Button> triggerButton;
    engine::Ref<engine::Button> handlerButton;
    // Each carries an UpgradeButton.
    std::vector<engine::Ref<engine::Button>> lockedButtons;
    // Seconds of one half of the tap pulse.
    float handAnimationSpeed = 0.2f;

    virtual engine::Routine Show() = 0;
    virtual engine::Routine Hide() = 0;
    virtual void LevelStarted() {}
    virtual void LevelStageCompleted() {}

    void ResetHandImageScale();
    void HandTapAnimation(float animationSpeed);
    void StartHandTapAnimation() { HandTapAnimation(handAnimationSpeed); }
    void StartHandClickAnimation() { HandTapAnimation(handAnimationSpeed); }
    void StartHandSwerveAnimation();
    void StopHandAnimation();
    void SetConfiguration();
    void SaveData();
    static bool GetData(std::string_view key);

    void Awake() override;

protected:
    // Notes each locked button's pressability, then greys it.
    void LockButtons(std::vector<bool>& interactableStatus);
    // Gives each locked button back the pressability noted for it, then forgets the notes.
    void RestoreButtons(std::vector<bool>& interactableStatus);
    void SetHandlerButtonActive(bool active);
    void SetPanelActive(bool active);
    void SetHandActive(bool active);

    engine::TweenHandle _tweenAnimation;

private:
    int _levelNumber = 0;
    int _levelStageNumber = 0;
    engine::Subscription _levelStarted;
    engine::Subscription _levelStageCompleted;
};

} // namespace Tutorial
