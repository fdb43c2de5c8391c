/*
 * Start keeps the subscriptions that Subscribe makes; each calls back into one of the overrides,
 * which goes through Progression with its own status word.
 */
#include "framework/report/GaReportManager.h"

#include "platform/sdk/ProgressionAnalytics.h"

#include <string>

namespace Keystone::Scripts::SdkReport {

void GaReportManager::Start() { _subscriptions = Subscribe(*this); }

// The stored callbacks refer to this object, so their subscriptions must not outlive it.
void GaReportManager::OnDestroy() { _subscriptions.clear(); }

// The interface demands this method, but Subscribe registers no handler for the load event.
void GaReportManager::OnLevelLoad(LevelManagement::Level&) {}

void GaReportManager::OnLevelStart(LevelManagement::Level& level) { Progression("start", level); }

void GaReportManager::OnLevelFail(LevelManagement::Level& level) { Progression("fail", level); }

void GaReportManager::OnLevelComplete(LevelManagement::Level& level) { Progression("complete", level); }

void GaReportManager::Progression(std::string_view status, const LevelManagement::Level& level) {
    engine::ProgressionAnalytics::AddProgressionEvent(status, std::to_string(level.levelNumber));
}

} // namespace Keystone::Scripts::SdkReport
