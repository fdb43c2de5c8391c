#pragma once

#include "framework/tools/Singleton.h"
#include "framework/ui/UIView.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Keystone::Scripts::UI {

// The registry of the screens below it: when created it finds them all (inactive ones too) and
// activates them, which creates the ones not created yet; before the first frame each takes its
// load-time visibility, in the order found.
class UIManager : public Tools::Singleton<UIManager> {
public:
    engine::Ref<UIView> startCanvas;
    engine::Ref<UIView> failCanvas;
    engine::Ref<UIView> winCanvas;
    engine::Ref<UIView> levelCanvas;
    engine::Ref<UIView> tutorialCanvas;
    engine::Ref<UIView> currencyCanvas;

    UIView* StartCanvas() const { return startCanvas.Get(); }
    UIView* FailCanvas() const { return failCanvas.Get(); }
    UIView* WinCanvas() const { return winCanvas.Get(); }
    UIView* LevelCanvas() const { return levelCanvas.Get(); }
    UIView* TutorialCanvas() const { return tutorialCanvas.Get(); }
    UIView* CurrencyCanvas() const { return currencyCanvas.Get(); }

    const std::vector<engine::Ref<UIView>>& Views() const { return _uiViews; }

    void Awake() override;
    void Start() override;

private:
    std::vector<engine::Ref<UIView>> _uiViews;
};

} // namespace Keystone::Scripts::UI
