/*
 * Maps each game moment to one fixed preset and passes it to a shared helper, which asks for the
 * vibration switch on every call instead of keeping its value.
 */
#include "framework/tools/Haptic.h"

#include "platform/sdk/Haptics.h"
#include "publisher/services/PlayerSwitches.h"

namespace Keystone::Scripts::Tools {

using engine::HapticPreset;

namespace {

// Every preset honours the player's vibration switch: off means the phone keeps still.
void Play(HapticPreset preset) {
    if (Vantor::PlayerSwitches::Get(Vantor::PlayerSwitches::Switch::Vibration)) {
        engine::Haptics::Play(preset);
    }
}

} // namespace

void Haptic::HapticLevelComplete() {
    // LevelHapticController plays this same preset on OnLevelComplete, so a moment wired to both
    // asks for it twice.
    Play(HapticPreset::HeavyImpact);
}

void Haptic::HapticLevelFail() {
    Play(HapticPreset::Warning);
}

void Haptic::HapticCollectCurrency() {
    Play(HapticPreset::SoftImpact);
}

void Haptic::HapticEnemyCollide() {
    Play(HapticPreset::MediumImpact);
}

void Haptic::HapticPlayerShot() {
    Play(HapticPreset::RigidImpact);
}

void Haptic::HapticPlayerCollectBuff() {
    Play(HapticPreset::Selection);
}

} // namespace Keystone::Scripts::Tools
