/*
 * Ties three static LevelManager events to presets from Start until OnDestroy, calling Haptics
 * directly rather than through the Haptic class.
 */
#include "framework/tools/LevelHapticController.h"

#include "framework/levels/LevelManager.h"
#include "platform/sdk/Haptics.h"

namespace Keystone::Scripts::LevelManagement {

using engine::HapticPreset;
using engine::Haptics;

void LevelHapticController::Start() {
    _complete = LevelManager::OnLevelComplete.Add([](Level&) { Haptics::Play(HapticPreset::HeavyImpact); });
    _fail = LevelManager::OnLevelFail.Add([](Level&) { Haptics::Play(HapticPreset::Warning); });
    _stageComplete =
        LevelManager::OnLevelStageComplete.Add([](Level&) { Haptics::Play(HapticPreset::MediumImpact); });
}

void LevelHapticController::OnDestroy() {
    // The events are static and outlive this component, so its handlers are let go here.
    _complete.Reset();
    _fail.Reset();
    _stageComplete.Reset();
}

} // namespace Keystone::Scripts::LevelManagement
