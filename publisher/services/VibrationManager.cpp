/*
 * Plays a light haptic tap unless the switch is off or the same key fired too recently. Times are
 * kept per key, so different keys do not hold each other back.
 */
#include "publisher/services/VibrationManager.h"

#include "platform/sdk/Haptics.h"
#include "platform/time/Time.h"
#include "publisher/services/VTDataManager.h"
#include "publisher/services/VTManager.h"

namespace Vantor {

void VibrationManager::Awake() {
    if (VTManager* hub = OwnHub()) {
        hub->vibrationManager = this;
    }
}

void VibrationManager::LightImpact(float minSpacing, std::string_view key) {
    VTManager* hub = VTManager::instance.Get();
    const VTDataManager* data = hub ? hub->dataManager.Get() : nullptr;
    // Without a hub or store the switch counts as on.
    if (data && !data->GetVibration()) {
        return;
    }
    const float now = engine::Time::unscaledTime();
    if (auto last = _lastImpact.find(key); last != _lastImpact.end()) {
        // A dropped call leaves the stored time alone, so steady calls 0.05 s apart with a spacing
        // of 0.12 still play about every third time.
        if (now - last->second < minSpacing) {
            return;
        }
        last->second = now;
    } else {
        _lastImpact.emplace(std::string(key), now);
    }
    engine::Haptics::Play(engine::HapticPreset::LightImpact);
}

} // namespace Vantor
