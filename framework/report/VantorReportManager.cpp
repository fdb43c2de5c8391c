/*
 * Passes level starts and ends to the VTManager hub, which is looked up anew at each event, so
 * without a hub the event is simply dropped.
 */
#include "framework/report/VantorReportManager.h"

#include "publisher/services/VTManager.h"

namespace Keystone::Scripts::SdkReport {

void VantorReportManager::Start() { _subscriptions = Subscribe(*this); }

// The callbacks hold a reference to this reporter, so they have to go before it does.
void VantorReportManager::OnDestroy() { _subscriptions.clear(); }

void VantorReportManager::OnLevelLoad(LevelManagement::Level&) {}

void VantorReportManager::OnLevelStart(LevelManagement::Level& level) {
    if (Vantor::VTManager* hub = Vantor::VTManager::instance.Get()) {
        hub->OnGameStarted(level.levelNumber);
    }
}

void VantorReportManager::OnLevelFail(LevelManagement::Level&) {
    if (Vantor::VTManager* hub = Vantor::VTManager::instance.Get()) {
        // Failure and completion differ only in the flag; both pass 0 as the second value.
        hub->OnGameFinished(false, 0.f);
    }
}

void VantorReportManager::OnLevelComplete(LevelManagement::Level&) {
    if (Vantor::VTManager* hub = Vantor::VTManager::instance.Get()) {
        hub->OnGameFinished(true, 0.f);
    }
}

} // namespace Keystone::Scripts::SdkReport
