#pragma once

#include "framework/ui/UIView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <vector>

namespace Keystone::Scripts::UI {

// After a completed level: the win picture and its stars pop in one after another, the money earned in
// the level counts up, and the next button (which reloads the scene) appears after nextButtonDelay.
class UIWinCanvas : public UIView {
public:
    // Win Canvas
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Text> currencyText;
    float nextButtonDelay = 2.f;
    float currencyIncreaseDuration = 0.f;
    // The win picture grows, then each star pops in after a short pause.
    float pictureGrowDuration = 0.75f;
    float starGrowDuration = 0.5f;
    float starDelay = 0.1f;
    engine::Ref<engine::GameObject> youWinImage;
    std::vector<engine::Ref<engine::GameObject>> starIcons;

    void Awake() override;
    void OnDestroy() override;
    void ActivateCanvas(LevelManagement::Level& levelData) override;

    void LoadNextLevel();

private:
    void StartWinAnimation();

    engine::Subscription _nextClick;
    engine::TweenHandle _winAnimation;
    engine::TweenHandle _countUp;
};

} // namespace Keystone::Scripts::UI
