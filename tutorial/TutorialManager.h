#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/routine/Routine.h"
#include "platform/tween/TweenHandle.h"
#include "tutorial/Tutorial.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine
namespace Controllers {
class PlayerMachineController;
class PlayerUpgradeController;
} // namespace Controllers

namespace Tutorial {

// Four one-time hints triggered by what happens in play: a level starts, the player taps the machine,
// the balance reaches an upgrade's price. A hint shows after its delay, pauses the game (time scale 0)
// and stays until the main button is pressed. It is saved as shown the moment it appears, so it never
// comes back, also after a restart.
class TutorialManager : public engine::Component {
public:
    bool isTutorialsDisabled = false;
    engine::Ref<Controllers::PlayerMachineController> playerMachineController;
    engine::Ref<Controllers::PlayerUpgradeController> playerUpgradeController;
    engine::Ref<engine::GameObject> tutorialPanel;
    engine::Ref<engine::Text> tutorialText;
    engine::Ref<engine::Button> tutorialMainButton;
    engine::Ref<engine::Transform> handObject;
    // Each grow and each shrink of the hand lasts 1 / handAnimationSpeed seconds.
    float handAnimationSpeed = 0.5f;
    float handScaleMultiplier = 1.3f;
    // While it is active the speed-upgrade hint does not start.
    engine::Ref<engine::GameObject> incomeLevelCompletePanel;
    Tutorial tapToSpeedTutorial;
    Tutorial unlockSlotTutorial;
    Tutorial speedUpgradeTutorial;
    Tutorial incomeUpgradeTutorial;
    // While it is active no hint starts.
    engine::Ref<engine::GameObject> incomePanel;

    engine::Routine ApplyTutorial(Tutorial& tutorial);
    void ExitTutorial();
    // Throws engine::DataError unless exactly one loaded record has the id.
    bool IsRequiredTutorialUnlocked(int tutorialId) const;
    void SaveTutorialData();
    // Takes the data controller's records and gives each hint the live record with its id; throws
    // engine::DataError for an id that is missing or duplicated.
    void LoadTutorialData();

    // Levels bring their own machine: the tap trigger moves to the new one.
    void SetPlayerMachineController(Controllers::PlayerMachineController* controller);

    bool IsAnyTutorialOn() const { return _isAnyTutorialOn; }
    int LevelNumber() const { return _levelNumber; }
    int LevelStageNumber() const { return _levelStageNumber; }

    void Awake() override;
    void Start() override;

private:
    void SetUpTriggers();
    void SubscribeTapTrigger();
    void OnTap();
    void OnMoneyForSpeed(float money);
    void OnMoneyForIncome(float money);
    float Balance() const;
    static bool IsShown(const Tutorial& tutorial);
    const Storage::TutorialData& LoadedRecord(int tutorialId) const;

    glm::vec3 _handBaseScale{1.f};
    std::vector<std::shared_ptr<Storage::TutorialData>> _tutorialDatas;
    engine::TweenHandle _lastHandAnimation;
    bool _isAnyTutorialOn = false;
    int _levelNumber = 0;
    int _levelStageNumber = 0;
    bool _tapTriggerArmed = false;

    engine::Subscription _levelStartRecorder;
    engine::Subscription _mainButtonClick;
    engine::Subscription _tapTrigger;
    std::vector<engine::Subscription> _triggers;
};

} // namespace Tutorial
