#pragma once

#include "framework/ui/UIView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <vector>

namespace Keystone::Scripts::UI {

// After a completed level: the win picture and its stars pop in one after another, the money earned in
// the level counts up, and the next button appears after nextButtonDelay. The next level comes by itself
// underneath; the screen stays over it until the next button is pressed or keepSeconds have passed, and
// never goes before that level has started, so what it uncovers is the next level already set up.
class UIWinCanvas : public UIView {
public:
    // Win Canvas
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Text> currencyText;
    float nextButtonDelay = 2.f;
    float keepSeconds = 4.f;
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
    // The next level's start: the screen goes now if the next button was pressed, else when its time is up.
    void DeActivateCanvas(LevelManagement::Level& levelData) override;

    // The next button: goes on to the next level (at once when it has started, else as it starts).
    void LoadNextLevel();

private:
    void StartWinAnimation();
    void Close();

    bool _open = false;
    bool _nextPressed = false;
    bool _nextStarted = false;
    float _openedAt = 0.f;
    int _opening = 0;

    engine::Subscription _nextClick;
    engine::TweenHandle _winAnimation;
    engine::TweenHandle _countUp;
};

} // namespace Keystone::Scripts::UI
