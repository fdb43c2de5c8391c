/*
 * Ties three LevelManager events to haptic presets from Start until OnDestroy; the handlers hold
 * no state and ignore the Level passed to them.
 */
#include "framework/tools/LevelHapticController.h"

#include "framework/levels/LevelManager.h"
#include "platform/sdk/Haptics.h"
#include "publisher/services/PlayerSwitches.h"

namespace Keystone::Scripts::LevelManagement {

using engine::HapticPreset;

namespace {

void Play(HapticPreset preset) {
    if (Vantor::PlayerSwitches::Get(Vantor::PlayerSwitches::Switch::Vibration)) {
        engine::Haptics::Play(preset);
    }
}

} // namespace

void LevelHapticController::Start() {
    _complete = LevelManager::OnLevelComplete.Add([](Level&) { Play(HapticPreset::HeavyImpact); });
    _fail = LevelManager::OnLevelFail.Add([](Level&) { Play(HapticPreset::Warning); });
    _stageComplete =
        LevelManager::OnLevelStageComplete.Add([](Level&) { Play(HapticPreset::MediumImpact); });
}

// The events are static members of LevelManager and do not end with this component, so its
// subscriptions are given up here.
void LevelHapticController::OnDestroy() {
    _complete.Reset();
    _fail.Reset();
    _stageComplete.Reset();
}

} // namespace Keystone::Scripts::LevelManagement
