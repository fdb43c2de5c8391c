/*
 * Gives each game moment one fixed preset and hands it straight to Haptics::Play, keeping no state
 * between calls.
 */
#include "framework/tools/Haptic.h"

#include "framework/data/DataManager.h"
#include "platform/sdk/Haptics.h"

namespace Keystone::Scripts::Tools {

using engine::HapticPreset;
using engine::Haptics;

void Haptic::HapticLevelComplete() {
    Haptics::Play(HapticPreset::HeavyImpact);
}

void Haptic::HapticLevelFail() {
    Haptics::Play(HapticPreset::Warning);
}

void Haptic::HapticCollectCurrency() {
    Haptics::Play(HapticPreset::SoftImpact);
}

void Haptic::HapticEnemyCollide() {
    // The switch is read anew at each call, so a change counts from the next collision.
    if (Data::Management::DataManager::Get<bool>("haptic-settings")) {
        Haptics::Play(HapticPreset::MediumImpact);
    }
}

void Haptic::HapticPlayerShot() {
    Haptics::Play(HapticPreset::RigidImpact);
}

void Haptic::HapticPlayerCollectBuff() {
    Haptics::Play(HapticPreset::Selection);
}

} // namespace Keystone::Scripts::Tools
