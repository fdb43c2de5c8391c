#pragma once

#include "framework/ui/UIView.h"
#include "platform/ui/Text.h"

#include <vector>

namespace Keystone::Scripts::UI {

// "Level N" with the stored level number, written once before the first frame; a level started
// without a scene reload keeps the number shown until the next load.
class UILevelCanvas : public UIView {
public:
    // Level Canvas
    std::vector<engine::Ref<engine::Text>> levelTMP;

    void Start() override;
};

} // namespace Keystone::Scripts::UI
