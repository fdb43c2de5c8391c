#pragma once

#include "framework/levels/Level.h"
#include "framework/levels/LevelManager.h"
#include "platform/core/Event.h"

#include <vector>

namespace Keystone::Scripts::SdkReport {

// A reporter of the level events to one analytics destination. Each reports only the level's number.
class ISDKReportEvent {
public:
    virtual ~ISDKReportEvent() = default;
    virtual void OnLevelLoad(LevelManagement::Level& level) = 0;
    virtual void OnLevelStart(LevelManagement::Level& level) = 0;
    virtual void OnLevelFail(LevelManagement::Level& level) = 0;
    virtual void OnLevelComplete(LevelManagement::Level& level) = 0;

protected:
    // Start, complete and fail, in that order; loading a level is not reported.
    static std::vector<engine::Subscription> Subscribe(ISDKReportEvent& reporter) {
        using LevelManagement::LevelManager;
        std::vector<engine::Subscription> subscriptions;
        subscriptions.push_back(
            LevelManager::OnLevelStart.Add([&reporter](LevelManagement::Level& l) { reporter.OnLevelStart(l); }));
        subscriptions.push_back(LevelManager::OnLevelComplete.Add(
            [&reporter](LevelManagement::Level& l) { reporter.OnLevelComplete(l); }));
        subscriptions.push_back(
            LevelManager::OnLevelFail.Add([&reporter](LevelManagement::Level& l) { reporter.OnLevelFail(l); }));
        return subscriptions;
    }
};

} // namespace Keystone::Scripts::SdkReport
