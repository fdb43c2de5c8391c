#pragma once

#include "framework/ui/UIView.h"
#include "platform/ui/Button.h"

namespace Keystone::Scripts::UI {

// The invitation to play: a pulsing play button that asks the publisher for an interstitial and then
// starts the level.
class UIStartCanvas : public UIView {
public:
    // Start Canvas
    engine::Ref<engine::Button> playButton;
    float playButtonScaleMultiplier = 1.3f;
    float playButtonAnimSec = 0.5f;

    void Awake() override;
    void OnDestroy() override;

    void StartGame();

private:
    engine::Subscription _playClick;
    engine::TweenHandle _pulse;
};

} // namespace Keystone::Scripts::UI
