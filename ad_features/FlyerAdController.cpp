/*
 * Drives the flyer offer by polling the rope's coin count each frame on active levels. Update
 * first waits for the show threshold and then calls StartAdSystem, which fixes the reward size and
 * sends the flyer round its path; after that Update watches for the point of withdrawal. A paid
 * reward and a withdrawal both end in BlowUp, which stops the flight and has ADReset put the flyer
 * back two seconds later. _adShow and _isExitDone keep Update from repeating either step on a
 * level, and LevelStart clears them.
 */
#include "ad_features/FlyerAdController.h"

#include "ad_features/VantorAdProvider.h"
#include "framework/levels/LevelManager.h"
#include "gameplay/machine/MachineCoinTypeController.h"
#include "gameplay/machine/SlotObject.h"
#include "gameplay/stage/RopeController.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <fmt/format.h>

namespace Controllers {

using Gameplay::MainSlotMachine::SlotObject;
using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

void FlyerAdController::Awake() {
    if (adShowButton) {
        _click = adShowButton->onClick.Add([this] { ShowReward(); });
    }
    if (targetObject) {
        // The resting place is read once, so the flyer must already stand there when the component
        // awakes; ADReset returns it to this point.
        _startPosition = targetObject->transform().Position();
    }
    _levelStart = LevelManager::OnLevelStart.Add([this](Level& level) { LevelStart(level); });
    _levelStageComplete =
        LevelManager::OnLevelStageComplete.Add([this](Level& level) { LevelStageComplete(level); });
}

void FlyerAdController::LevelStart(Level& level) {
    // An odd level clears only this flag, which is enough to keep Update idle; the other fields
    // keep their values from the last even level.
    _isActive = level.LevelNumber() % 2 == 0;
    if (!_isActive) {
        return;
    }
    _levelStage = 0;
    _activeLevelNumber = level.LevelNumber();
    _adShow = false;
    _isExitDone = false;
    _ropeController = scene().FindObjectOfType<RopeController>();
}

void FlyerAdController::LevelStageComplete(Level& level) {
    _levelStage = level.LevelStageNumber();
    EnableButton(false);
    // The offer ends with the rope stage: the flyer leaves its loop and waits at the start.
    if (_levelStage > 0) {
        _tween.Kill();
    }
    ADReset();
}

void FlyerAdController::ADReset() {
    StopRoutine(_exitRoutine);
    if (engine::GameObject* flyer = targetObject.Get()) {
        flyer->SetActive(false);
        flyer->transform().SetPosition(_startPosition);
        flyer->SetActive(true);
    }
    EnableButton(true);
}

void FlyerAdController::EnableButton(bool enabled) {
    if (adShowButton) {
        adShowButton->SetInteractable(enabled);
    }
}

RopeController* FlyerAdController::Rope() {
    // The rope of a level may be spawned after the level has started.
    if (!_ropeController) {
        _ropeController = scene().FindObjectOfType<RopeController>();
    }
    return _ropeController.Get();
}

void FlyerAdController::Update() {
    if (!_isActive || _activeLevelNumber < triggerLevelNumber || _levelStage > 0) {
        return;
    }
    const RopeController* rope = Rope();
    if (!rope) {
        return;
    }
    const auto [contacted, needed] = rope->GetCoinCount();
    if (!_adShow) {
        // With the default 25 percent and 50 coins needed, the threshold is 12.5, so the 13th
        // contact starts the offer. The withdrawal check below can first run on the next frame.
        if (static_cast<float>(contacted) >= showPercent * (static_cast<float>(needed) / 100.f)) {
            _adShow = true;
            StartAdSystem();
        }
        return;
    }
    // The offer is withdrawn once a level, when the rope is nearly full without it.
    if (!_isExitDone && needed - contacted <= _targetRewardCoinCount) {
        _isExitDone = true;
        // The button is disabled before the delay, so the offer cannot be taken while the exit is
        // pending.
        EnableButton(false);
        _exitRoutine = StartRoutine(MoveToSceneExit(exitDelayInterval));
    }
}

void FlyerAdController::StartAdSystem() {
    // The count is fixed here and does not follow later contacts, so the label, the withdrawal
    // limit and the payout agree.
    _targetRewardCoinCount = GetTargetCoinCounts();
    UpdateUI();
    MoveToScene();
}

int FlyerAdController::GetTargetCoinCounts() const {
    RopeController* rope = _ropeController.Get();
    if (!rope) {
        return 0;
    }
    const auto [contacted, needed] = rope->GetCoinCount();
    // With 50 needed and 13 touched, 30 percent of the remaining 37 is 11.1, cut to 11; the offer
    // is then withdrawn once 39 coins have touched. abs keeps the count from going negative when
    // contacts exceed the need.
    return static_cast<int>(std::abs(targetCoinPercent * (static_cast<float>(needed - contacted) / 100.f)));
}

void FlyerAdController::UpdateUI() {
    if (rewardTextCoinCount) {
        rewardTextCoinCount->SetText(fmt::format("{}\u20B5", _targetRewardCoinCount));
    }
}

void FlyerAdController::MoveToScene() {
    engine::GameObject* flyer = targetObject.Get();
    if (!flyer) {
        return;
    }
    std::vector<glm::vec3> waypoints;
    // Empty entries are skipped. The list is rebuilt for each lap, so a point that has moved is
    // followed from the next lap on.
    for (const auto& point : animationPoints) {
        if (point) {
            waypoints.push_back(point->Position());
        }
    }
    _tween.Kill();
    const engine::Ref<FlyerAdController> self = this;
    // Completion calls MoveToScene again, which turns the path into an endless loop; killing
    // _tween is what ends it.
    _tween = engine::Tweens::Path(flyer->transform(), std::move(waypoints), animationSpeed, 10)
                 .SetEase(animationEase)
                 .OnComplete([self] {
                     if (FlyerAdController* controller = self.Get()) {
                         controller->MoveToScene();
                     }
                 });
}

engine::Routine FlyerAdController::MoveToSceneExit(float interval) {
    co_await engine::WaitForSeconds{interval};
    BlowUp();
}

void FlyerAdController::ShowReward() {
    if (_levelStage > 0) {
        return;
    }
    Vantor::VantorAdProvider* provider = Vantor::VantorAdProvider::instance.Get();
    if (!provider) {
        return;
    }
    const engine::Ref<FlyerAdController> self = this;
    provider->ShowReward([self](bool earned) {
        FlyerAdController* controller = self.Get();
        if (earned && controller) {
            controller->RewardAction();
        }
    });
}

void FlyerAdController::RewardAction() {
    // The offer has been paid out: nothing is left to withdraw on this level.
    StopRoutine(_exitRoutine);
    _isExitDone = true;
    // BlowUp only switches the flyer off, and its position stays until ADReset, so GenerateCoins
    // can still use that spot as the centre of the burst.
    BlowUp();
    GenerateCoins();
}

void FlyerAdController::BlowUp() {
    _tween.Kill();
    engine::GameObject* flyer = targetObject.Get();
    if (!flyer) {
        return;
    }
    if (splashFx) {
        engine::GameObject& fx = engine::Instantiate(*splashFx, &flyer->transform());
        // The effect starts at the flyer but moves to the flyer's parent, or it would vanish when
        // the flyer is switched off below.
        fx.transform().SetParent(flyer->transform().Parent(), true);
        const engine::Ref<engine::GameObject> effect = fx;
        Invoke(
            [effect] {
                if (engine::GameObject* object = effect.Get()) {
                    engine::Destroy(*object);
                }
            },
            BurstResetDelay);
    }
    flyer->SetActive(false);
    Invoke([this] { ADReset(); }, BurstResetDelay);
}

void FlyerAdController::GenerateCoins() {
    _rewardObjectList.clear();
    const auto* type = machineCoinTypeController ? machineCoinTypeController->CurrentCoinObjectData() : nullptr;
    engine::Transform* spawn = spawnPoint.Get();
    if (!type || !type->CurrentCoinPrefab || !spawn) {
        return;
    }
    // Coins belong to the level, so they go when it is replaced.
    auto* level = GetComponentInParent<Level>();
    engine::Transform* owner = level ? &level->transform() : nullptr;
    engine::Scene& current = scene();
    for (int i = 0; i < _targetRewardCoinCount; ++i) {
        current.BeginBuild();
        engine::GameObject& coin = engine::Instantiate(*type->CurrentCoinPrefab, spawn);
        coin.transform().SetParent(owner, true);
        coin.transform().SetPosition(spawn->Position());
        current.EndBuild();
        // A coin without a SlotObject is not tracked, so it takes no part in the flight below.
        if (auto* slotObject = coin.GetComponent<SlotObject>()) {
            _rewardObjectList.emplace_back(slotObject);
        }
    }

    const glm::vec3 centre = targetObject ? targetObject->transform().Position() : spawn->Position();
    for (const auto& reward : _rewardObjectList) {
        SlotObject* coin = reward.Get();
        if (!coin) {
            continue;
        }
        // Only x and y of the direction are used, so coins land within 1.1 units of the centre at
        // one fixed depth: a direction of (0.6, 0, 0.8) lands 0.66 away along x.
        const glm::vec3 direction = engine::Random::OnUnitSphere();
        const glm::vec3 destination{direction.x * CoinSpread + centre.x, direction.y * CoinSpread + centre.y,
                                    CoinDepth};
        engine::Tweens::Move(coin->transform(), destination, CoinFlyTime)
            .SetEase(engine::Ease::Flash)
            .OnComplete([reward, destination] {
                SlotObject* landed = reward.Get();
                if (!landed) {
                    return;
                }
                // The exact end point is set whatever value the ease finished on. Only then does
                // the collider turn solid and the body come under physics, so the flight itself is
                // left to the tween.
                landed->transform().SetPosition(destination);
                engine::Collider* collider = landed->GetCollider();
                if (!collider) {
                    collider = landed->GetComponent<engine::Collider>();
                }
                if (collider) {
                    collider->SetIsTrigger(false);
                }
                if (engine::Rigidbody* body = landed->GetRigidbody()) {
                    body->SetIsKinematic(false);
                }
            });
    }
}

} // namespace Controllers
