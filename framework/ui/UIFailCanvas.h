#pragma once

#include "framework/ui/UIView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Keystone::Scripts::UI {

// After a failed level: the player's money and a retry button that announces the failure and reloads
// the scene.
class UIFailCanvas : public UIView {
public:
    // Fail Canvas
    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Text> coinTMP;

    void Awake() override;
    void OnDestroy() override;
    void ActivateCanvas(LevelManagement::Level& levelData) override;

    void RestartLevel();

private:
    engine::Subscription _retryClick;
};

} // namespace Keystone::Scripts::UI
