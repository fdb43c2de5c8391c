#pragma once

#include "framework/ui/UIView.h"

namespace Keystone::Scripts::UI {

// A first-levels hint: shown at most once per screen object (so once per scene load) while the stored
// level number is below showTutorialUntilThisLevel, and gone at the first touch or when stage one ends,
// whose taps it teaches.
class UITutorialCanvas : public UIView {
public:
    // Tutorial Canvas
    int showTutorialUntilThisLevel = 0;

    bool IsShownOnThisSession() const { return _isShownOnThisSession; }

    void Awake() override;
    void Update() override;
    void ActivateCanvas(LevelManagement::Level& levelData) override;

private:
    bool _isShownOnThisSession = false;
    engine::Subscription _stageComplete;
};

} // namespace Keystone::Scripts::UI
