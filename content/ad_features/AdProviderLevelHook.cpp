/*
 * Subscribes in Awake to the level-start event and looks the provider up at each event, so a start
 * without one is skipped.
 */
#include "content/ad_features/AdProviderLevelHook.h"

#include "framework/levels/LevelManager.h"

namespace game {

void AdProviderLevelHook::Awake() {
    using Keystone::Scripts::LevelManagement::Level;
    _levelStart = Keystone::Scripts::LevelManagement::LevelManager::OnLevelStart.Add([this](Level& level) {
        if (Vantor::VantorAdProvider* gateway = provider.Get()) {
            gateway->LevelStart(level);
        }
    });
}

} // namespace game
