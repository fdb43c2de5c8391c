/*
 * Decides when each of four hints may appear and shows them on one shared panel, text and hand.
 * Awake links the hints to their saved records, then Start subscribes triggers for those not yet
 * shown. A trigger checks its own condition and starts ApplyTutorial, which checks the common
 * ones, waits, shows the hint, saves it and pauses the game. ExitTutorial, run by the main button,
 * resumes it. The records are shared with the data controller, so a change made through a hint is
 * what gets saved.
 */
#include "tutorial/TutorialManager.h"

#include "economy/PlayerUpgradeController.h"
#include "framework/currency/CurrencyController.h"
#include "framework/data/DataController.h"
#include "framework/levels/Level.h"
#include "framework/levels/LevelManager.h"
#include "gameplay/machine/PlayerMachineController.h"
#include "platform/core/Log.h"
#include "platform/resources/DataError.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace Tutorial {

using Keystone::Scripts::Currency::CurrencyController;
using Keystone::Scripts::Data::Management::DataController;
using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

// The records have to be linked here because SetUpTriggers, called from Start, asks IsShown for
// each hint.
void TutorialManager::Awake() {
    _levelStartRecorder = LevelManager::OnLevelStart.Add([this](Level& level) {
        _levelNumber = level.LevelNumber();
        _levelStageNumber = level.LevelStageNumber();
    });
    LoadTutorialData();
}

void TutorialManager::Start() {
    if (handObject) {
        // Taken before any pulse has run, as this is the size that later pulses start from and
        // ExitTutorial returns to.
        _handBaseScale = handObject->LocalScale();
    }
    if (tutorialMainButton) {
        _mainButtonClick = tutorialMainButton->onClick.Add([this] { ExitTutorial(); });
    }
    SetUpTriggers();
}

void TutorialManager::LoadTutorialData() {
    _tutorialDatas = DataController::Instance().tutorialDataWrapper.data;
    for (Tutorial* tutorial :
         {&tapToSpeedTutorial, &unlockSlotTutorial, &speedUpgradeTutorial, &incomeUpgradeTutorial}) {
        if (!tutorial->tutorialData) {
            throw engine::DataError("TutorialManager: a hint has no tutorial record");
        }
        const int id = tutorial->tutorialData->tutorialId;
        // Called only for its check: it throws unless the id occurs exactly once, so the loop
        // below is sure to find one record to assign.
        LoadedRecord(id);
        for (const auto& record : _tutorialDatas) {
            if (record && record->tutorialId == id) {
                tutorial->tutorialData = record;
            }
        }
        // Checking the required ids now makes a wrong one fail at loading instead of when the hint
        // is triggered.
        for (const int required : tutorial->requiredTutorialIds) {
            LoadedRecord(required);
        }
    }
}

// Counts all matches instead of stopping at the first, so that a duplicate id is refused just like
// a missing one. The returned reference points into a record kept alive by _tutorialDatas.
const Storage::TutorialData& TutorialManager::LoadedRecord(int tutorialId) const {
    const Storage::TutorialData* found = nullptr;
    int count = 0;
    for (const auto& record : _tutorialDatas) {
        if (record && record->tutorialId == tutorialId) {
            found = record.get();
            ++count;
        }
    }
    if (count != 1) {
        throw engine::DataError(fmt::format("TutorialManager: expected one tutorial record with id {}, found {}",
                                            tutorialId, count));
    }
    return *found;
}

bool TutorialManager::IsRequiredTutorialUnlocked(int tutorialId) const {
    return LoadedRecord(tutorialId).isUnlocked;
}

// For a hint's record, isUnlocked means that the hint has already been shown.
bool TutorialManager::IsShown(const Tutorial& tutorial) {
    return tutorial.tutorialData && tutorial.tutorialData->isUnlocked;
}

void TutorialManager::SaveTutorialData() {
    DataController& data = DataController::Instance();
    data.Save(data.tutorialDataWrapper.DataKey, data.tutorialDataWrapper);
}

float TutorialManager::Balance() const {
    return CurrencyController::Instance().Money();
}

// Subscriptions made here stay in place after their hint has appeared; the IsShown test in
// ApplyTutorial turns later events away. When tutorials are disabled the tap trigger is never
// armed, so a machine set later is not listened to either.
void TutorialManager::SetUpTriggers() {
    if (isTutorialsDisabled) {
        return;
    }
    if (!IsShown(tapToSpeedTutorial)) {
        _triggers.push_back(
            LevelManager::OnLevelStart.Add([this](Level&) { StartRoutine(ApplyTutorial(tapToSpeedTutorial)); }));
    }
    if (!IsShown(unlockSlotTutorial)) {
        _tapTriggerArmed = true;
        SubscribeTapTrigger();
    }
    if (!IsShown(speedUpgradeTutorial)) {
        _triggers.push_back(CurrencyController::OnMoneyChanged.Add([this](float v) { OnMoneyForSpeed(v); }));
    }
    if (!IsShown(incomeUpgradeTutorial)) {
        _triggers.push_back(CurrencyController::OnMoneyChanged.Add([this](float v) { OnMoneyForIncome(v); }));
    }
}

void TutorialManager::SetPlayerMachineController(Controllers::PlayerMachineController* controller) {
    playerMachineController = controller;
    SubscribeTapTrigger();
}

// Needs both an armed trigger and a machine, which may arrive in either order, so Start and
// SetPlayerMachineController both call it. Clearing the subscription first lets go of the previous
// machine even when the new one is null.
void TutorialManager::SubscribeTapTrigger() {
    _tapTrigger = {};
    if (_tapTriggerArmed && playerMachineController) {
        _tapTrigger = playerMachineController->OnTapPressed.Add([this] { OnTap(); });
    }
}

void TutorialManager::OnTap() {
    // A balance equal to the price is enough: with a cost of 50, a balance of 50 passes and 49
    // does not.
    if (_isAnyTutorialOn || !playerUpgradeController || Balance() < playerUpgradeController->GetUnlockSlotCost()) {
        return;
    }
    engine::Log::Debug("Unlock slot tutorial worked");
    StartRoutine(ApplyTutorial(unlockSlotTutorial));
}

void TutorialManager::OnMoneyForSpeed(float money) {
    if (_isAnyTutorialOn || !playerUpgradeController || money < playerUpgradeController->GetSpeedUpgradeCost()) {
        return;
    }
    engine::Log::Debug("Speed tutorial started");
    const bool completePanelOpen = incomeLevelCompletePanel && incomeLevelCompletePanel->ActiveSelf();
    // The stage number is the one recorded at the last level start, so this hint is limited to
    // levels that began with no stage number above 0.
    if (!completePanelOpen && _levelStageNumber <= 0) {
        StartRoutine(ApplyTutorial(speedUpgradeTutorial));
    }
}

void TutorialManager::OnMoneyForIncome(float money) {
    if (_isAnyTutorialOn || !playerUpgradeController ||
        money < playerUpgradeController->GetIncomeUpgradeCost()) {
        return;
    }
    StartRoutine(ApplyTutorial(incomeUpgradeTutorial));
}

// The hint is held by reference across the wait, so it must outlive the routine; the four hints
// are members of this manager. Its record must not be null, which LoadTutorialData ensures by
// throwing. The panel, shown and requirement checks are made once, before the delay.
engine::Routine TutorialManager::ApplyTutorial(Tutorial& tutorial) {
    if (incomePanel && incomePanel->ActiveSelf()) {
        co_return;
    }
    if (IsShown(tutorial)) {
        co_return;
    }
    for (const int id : tutorial.requiredTutorialIds) {
        if (!IsRequiredTutorialUnlocked(id)) {
            co_return;
        }
    }
    // Covers the delay, when the hint is chosen but not yet marked as shown; without it, further
    // taps or money changes could start more routines in the meantime.
    _isAnyTutorialOn = true;
    co_await engine::WaitForSeconds{tutorial.delay};

    if (tutorialPanel) {
        tutorialPanel->SetActive(true);
    }
    if (tutorialText) {
        tutorialText->SetText(tutorial.tutorialText);
    }
    if (handObject) {
        if (tutorial.handPosition) {
            handObject->SetPosition(tutorial.handPosition->Position());
        }
        // Two hints may overlap (the level-start one runs alongside): one pulse on the hand at a time.
        _lastHandAnimation.Kill();
        handObject->SetLocalScale(_handBaseScale);
        // With the default values each half of the pulse lasts 1 / 0.5 = 2 seconds and the peak is
        // 1.3 times the base scale. It ignores the time scale because the game is paused just
        // below.
        _lastHandAnimation = engine::Tweens::Scale(*handObject, _handBaseScale * handScaleMultiplier,
                                                   1.f / handAnimationSpeed)
                                 .SetIgnoreTimeScale()
                                 .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Marks the live record, so it has to come before the save that writes the wrapper.
    tutorial.tutorialData->isUnlocked = true;
    SaveTutorialData();
    engine::Time::SetTimeScale(0.f);
    _isAnyTutorialOn = false;
}

// Leaves the records alone, since the hint was saved when it appeared. The scale is put back
// because a killed pulse can stop at any size between base and peak.
void TutorialManager::ExitTutorial() {
    engine::Time::SetTimeScale(1.f);
    if (tutorialPanel) {
        tutorialPanel->SetActive(false);
    }
    _lastHandAnimation.Kill();
    _lastHandAnimation = {};
    if (handObject) {
        handObject->SetLocalScale(_handBaseScale);
    }
}

} // namespace Tutorial
