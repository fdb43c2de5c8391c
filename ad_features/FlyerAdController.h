#pragma once

#include "framework/levels/Level.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine
namespace Gameplay::MainSlotMachine {
class SlotObject;
}

namespace Controllers {

class MachineCoinTypeController;
class RopeController;

// The flyer reward: on even levels from triggerLevelNumber on, once showPercent of the rope's coins
// have touched it, a flyer loops through the scene offering targetCoinPercent of the coins still
// needed. Watching a rewarded ad to the end bursts it into that many coins of the current type. The
// offer is withdrawn (a burst without coins) once, when the coins still needed are no more than the
// offer, exitDelayInterval seconds after that point.
class FlyerAdController : public engine::Component {
public:
    static constexpr float BurstResetDelay = 2.f;
    static constexpr float CoinSpread = 1.1f;
    static constexpr float CoinDepth = -1.36f;
    static constexpr float CoinFlyTime = 0.2f;

    engine::Ref<engine::GameObject> targetObject;
    float animationSpeed = 8.f;
    engine::Ease animationEase = engine::Ease::Linear;
    std::vector<engine::Ref<engine::Transform>> animationPoints;
    engine::Ref<engine::Button> adShowButton;
    engine::Ref<engine::Text> rewardTextCoinCount;
    engine::Ref<MachineCoinTypeController> machineCoinTypeController;
    float targetCoinPercent = 30.f;
    engine::Ref<engine::Transform> spawnPoint;
    const engine::Prefab* splashFx = nullptr;
    int triggerLevelNumber = 2;
    float showPercent = 25.f;
    float exitDelayInterval = 0.f;
    glm::vec3 targetPosition{0.f};

    int TargetRewardCoinCount() const { return _targetRewardCoinCount; }
    bool IsAdShow() const { return _adShow; }
    bool IsWithdrawn() const { return _isExitDone; }
    // The flyer is out on its loop.
    bool IsFlying() const { return _tween.IsActive(); }
    const std::vector<engine::Ref<Gameplay::MainSlotMachine::SlotObject>>& RewardObjects() const {
        return _rewardObjectList;
    }

    void LevelStart(Keystone::Scripts::LevelManagement::Level& level);
    void LevelStageComplete(Keystone::Scripts::LevelManagement::Level& level);
    void ADReset();
    void StartAdSystem();
    int GetTargetCoinCounts() const;
    void UpdateUI();
    void MoveToScene();
    void ShowReward();
    void RewardAction();
    void BlowUp();
    void GenerateCoins();

    void Awake() override;
    void Update() override;

private:
    engine::Routine MoveToSceneExit(float interval);
    RopeController* Rope();
    void EnableButton(bool enabled);

    engine::TweenHandle _tween;
    std::vector<engine::Ref<Gameplay::MainSlotMachine::SlotObject>> _rewardObjectList;
    glm::vec3 _startPosition{0.f};
    engine::Ref<RopeController> _ropeController;
    int _targetRewardCoinCount = 0;
    int _levelStage = 0;
    int _activeLevelNumber = 0;
    bool _adShow = false;
    bool _isActive = false;
    bool _isExitDone = false;
    engine::RoutineHandle _exitRoutine;
    engine::Subscription _levelStart;
    engine::Subscription _levelStageComplete;
    engine::Subscription _click;
};

} // namespace Controllers
