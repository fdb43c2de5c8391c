#pragma once

#include "content/tutorial/TutorialConfig.h"

namespace engine {
class GameObject;
}

namespace game {

class TutorialHints;
class UpgradePanel;

// The hint canvas: the manager's paused hint (sentence, pulsing hand, tap anywhere to go on) and the
// four hint steps, each with its own panel and hand, pointing at the upgrade buttons, the machine and
// the funnel. incomePopup is the reached-target pop-up, while which the speed hint waits.
TutorialHints& BuildTutorials(engine::GameObject& uiRoot, const UpgradePanel& upgrades,
                              engine::GameObject* incomePopup, const TutorialConfig& config);

} // namespace game
