/*
 * Keeps the list of coins in play and lets the level events decide what happens to it. A level
 * start resets the counters and makes tapping the active input; the end of stage one hands over to
 * swerving and arms the empty-list test that Update runs. Each Swerve event then either counts
 * _dropTime down or releases one coin. The end of the level stops the releases and disarms the
 * test.
 */
#include "gameplay/stage/FunnelController.h"

#include "framework/input/SwerveController.h"
#include "framework/input/TapControl.h"
#include "framework/levels/LevelManager.h"
#include "gameplay/machine/SlotObject.h"
#include "gameplay/stage/RopeSpawner.h"
#include "platform/core/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "publisher/services/AdsManager.h"
#include "publisher/services/VTManager.h"

#include <algorithm>
#include <string>

namespace Controllers {

using Keystone::Scripts::LevelManagement::LevelManager;

// The level events are heard from creation on: a level may be started before its first frame.
void FunnelController::Awake() {
    _startPosition = transform().Position();
    _subscriptions.push_back(LevelManager::OnLevelStart.Add([this](Level& level) { LevelLoadComplete(level); }));
    _subscriptions.push_back(
        LevelManager::OnLevelStageComplete.Add([this](Level& level) { LevelStageComplete(level); }));
    _subscriptions.push_back(LevelManager::OnLevelComplete.Add([this](Level& level) { LevelComplete(level); }));
}

void FunnelController::Start() {
    if (swerveController) {
        _subscriptions.push_back(swerveController->Swerve.Add([this] { Swerve(); }));
        _subscriptions.push_back(swerveController->SwerveCancel.Add([this] { SwerveCancel(); }));
    }
    if (tapControl) {
        _subscriptions.push_back(tapControl->Tap.Add([this] { Tap(); }));
    }
}

void FunnelController::Update() {
    CheckLevelComplete();
}

void FunnelController::WriteCoinCount() {
    if (engine::Text* text = coinCountText.Get()) {
        text->SetText(std::to_string(_coinCount));
    }
}

void FunnelController::LevelLoadComplete(Level&) {
    _isLevelComplete = false;
    _dropTime = dropTime;
    // In stage one this is the cap that AddSlotObject compares the list with. Without a spawner it
    // is 0, so a coin offered to an empty list is destroyed.
    _coinCount = ropeSpawner ? ropeSpawner->CoinCount() : 0;
    transform().SetPosition(_startPosition);
    WriteCoinCount();
    Vantor::VTManager* hub = Vantor::VTManager::instance.Get();
    if (Vantor::AdsManager* ads = hub ? hub->adsManager.Get() : nullptr) {
        ads->ShowInterstitial(nullptr, -1.f, false);
    }
    StartRoutine(ActivateSwerveSystem(false, 0.f));
}

void FunnelController::LevelStageComplete(Level& level) {
    if (level.LevelStageNumber() != 1) {
        return;
    }
    // Armed only now, because in stage one the list can be empty simply because no coin has
    // arrived yet.
    _isStartCheckLevelComplete = true;
    _coinCount = ropeSpawner ? ropeSpawner->CoinCount() : 0;
    StartRoutine(ActivateSwerveSystem(true, 2.2f));
}

void FunnelController::LevelComplete(Level&) {
    _dropTime = 0.f;
    _isLevelComplete = true;
    _isStartCheckLevelComplete = false;
    if (tapControl) {
        tapControl->isActive = false;
    }
}

engine::Routine FunnelController::ActivateSwerveSystem(bool status, float delayTime) {
    // Both switches come after the wait, so the previous input stays as it was until then. With
    // status true swerving is on and tapping off; false is the reverse.
    co_await engine::WaitForSeconds{delayTime};
    if (tapControl) {
        tapControl->isActive = !status;
    }
    if (swerveController) {
        swerveController->isActive = status;
    }
}

void FunnelController::Swerve() {
    if (!_isLevelComplete) {
        Drop();
    }
}

void FunnelController::Drop() {
    if (_isLevelComplete) {
        return;
    }
    // Time passes only on Swerve events. With dropTime 0.1 and frames of 0.04 s, three events take
    // the timer to 0.06, 0.02 and -0.02, and the fourth releases a coin.
    if (_dropTime > 0.f) {
        _dropTime -= engine::Time::deltaTime();
    } else {
        DropObject();
    }
}

void FunnelController::SwerveCancel() {
    if (!_isLevelComplete) {
        // Letting go restores the full interval, so the next hold waits before its first coin.
        _dropTime = dropTime;
    }
}

void FunnelController::DropObject() {
    // The first match keeps releases in arrival order. A released coin stays listed, as it is in
    // play until RemoveSlotObject takes it off; IsDrop is what stops it from being picked again.
    const auto candidate = std::find_if(_slotObjectList.begin(), _slotObjectList.end(), [](const auto& ref) {
        const SlotObject* coin = ref.Get();
        return coin && !coin->IsDrop() && !coin->IsClone();
    });
    if (candidate == _slotObjectList.end()) {
        return;
    }
    SlotObject* coin = candidate->Get();
    if (!coin) {
        return;
    }
    coin->Drop(exitPoint ? exitPoint->Position() : transform().Position());
    _dropTime = dropTime;
    if (_coinCount > 0) {
        --_coinCount;
    }
    WriteCoinCount();
}

void FunnelController::AddSlotObject(SlotObject& slotObject) {
    const engine::Ref<SlotObject> ref(slotObject);
    if (std::find(_slotObjectList.begin(), _slotObjectList.end(), ref) != _slotObjectList.end()) {
        return;
    }
    // Equality matters in stage two. After one release from 50 listed coins the count is 49, so a
    // further coin differs from the cap and is taken until IsFull; with >= it would be destroyed.
    if (static_cast<int>(_slotObjectList.size()) == _coinCount || IsFull()) {
        engine::Destroy(slotObject.gameObject());
        return;
    }
    _slotObjectList.push_back(ref);
}

void FunnelController::RemoveSlotObject(SlotObject& slotObject) {
    const auto it =
        std::find(_slotObjectList.begin(), _slotObjectList.end(), engine::Ref<SlotObject>(slotObject));
    if (it != _slotObjectList.end()) {
        _slotObjectList.erase(it);
    }
}

void FunnelController::CheckLevelComplete() {
    if (!_isStartCheckLevelComplete) {
        return;
    }
    // A coin destroyed some other way leaves play too.
    std::erase_if(_slotObjectList, [](const engine::Ref<SlotObject>& ref) { return !ref; });
    if (_slotObjectList.empty()) {
        // Without a manager nothing is completed, and the test runs again on the next update, as
        // the flag is cleared only by the level's completion event.
        if (LevelManager* manager = LevelManager::Instance()) {
            manager->LevelComplete();
        }
    }
}

} // namespace Controllers
