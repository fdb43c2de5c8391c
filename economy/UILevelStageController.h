#pragma once

#include "framework/levels/Level.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace UI {

// Shows the money counter and the upgrade panel during a level's first stage only.
class UILevelStageController : public engine::Component {
public:
    engine::Ref<engine::GameObject> upgradePanel;
    engine::Ref<engine::GameObject> coinText;

    void Start() override;

private:
    using Level = Keystone::Scripts::LevelManagement::Level;

    void OnLevelLoadComplete(Level& level);
    void OnLevelStageComplete(Level& level);
    void SetShown(bool shown);

    engine::Subscription _loadSubscription;
    engine::Subscription _stageSubscription;
};

} // namespace UI
