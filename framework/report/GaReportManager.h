#pragma once

#include "framework/report/ISDKReportEvent.h"
#include "platform/core/GameObject.h"

#include <string_view>
#include <vector>

namespace Keystone::Scripts::SdkReport {

// Sends the level start, completion and failure to the progression analytics SDK, with the level's
// number as the progression text.
class GaReportManager : public engine::Component, public ISDKReportEvent {
public:
    void OnLevelLoad(LevelManagement::Level& level) override;
    void OnLevelStart(LevelManagement::Level& level) override;
    void OnLevelFail(LevelManagement::Level& level) override;
    void OnLevelComplete(LevelManagement::Level& level) override;

    void Start() override;
    void OnDestroy() override;

private:
    static void Progression(std::string_view status, const LevelManagement::Level& level);

    std::vector<engine::Subscription> _subscriptions;
};

} // namespace Keystone::Scripts::SdkReport
