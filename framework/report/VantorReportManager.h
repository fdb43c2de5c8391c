#pragma once

#include "framework/report/ISDKReportEvent.h"
#include "platform/core/GameObject.h"

#include <vector>

namespace Keystone::Scripts::SdkReport {

// Tells the publisher hub that a game started and how it ended; the hub keeps the pairs balanced.
class VantorReportManager : public engine::Component, public ISDKReportEvent {
public:
    void OnLevelLoad(LevelManagement::Level& level) override;
    void OnLevelStart(LevelManagement::Level& level) override;
    void OnLevelFail(LevelManagement::Level& level) override;
    void OnLevelComplete(LevelManagement::Level& level) override;

    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::Subscription> _subscriptions;
};

} // namespace Keystone::Scripts::SdkReport
