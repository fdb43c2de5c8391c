#pragma once

#include "content/economy/UpgradeConfig.h"
#include "content/gameplay/machine/MachineBuilder.h"

namespace engine {
class GameObject;
}
namespace UI {
class UIIncomePopupController;
}

namespace game {

class UpgradePanel;

// The upgrade panel at the bottom of the level screen (slots, speed, income), the "New Knife" card and
// the stage switch that shows the panel and coinText during a level's first stage only.
UpgradePanel& BuildUpgradePanel(engine::GameObject& uiRoot, engine::GameObject* coinText = nullptr);

// The pop-up that celebrates a reached income target.
UI::UIIncomePopupController& BuildIncomePopup(engine::GameObject& uiRoot);

// A level's machine with its upgrade controller, wired to the scene's upgrade panel (when the scene has
// one) and configured from assets/economy; use it as the level content builder in place of BuildMachine.
MachineParts BuildUpgradedMachine(engine::GameObject& levelRoot);
MachineParts BuildUpgradedMachine(engine::GameObject& levelRoot, const UpgradeConfig& config);

} // namespace game
