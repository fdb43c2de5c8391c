#pragma once

#include "framework/ui/UIView.h"
#include "platform/core/Event.h"
#include "platform/ui/Text.h"

#include <vector>

namespace Keystone::Scripts::UI {

// "Level N" with the stored level number, written before the first frame and again whenever a level
// loads, so a level that follows without a scene reload shows its own number.
class UILevelCanvas : public UIView {
public:
    // Level Canvas
    std::vector<engine::Ref<engine::Text>> levelTMP;

    void Start() override;

private:
    void ShowStoredLevelNumber();

    engine::Subscription _onLevelLoad;
};

} // namespace Keystone::Scripts::UI
