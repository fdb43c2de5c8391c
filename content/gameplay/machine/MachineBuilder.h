#pragma once

#include "framework/input/TapControl.h"
#include "content/gameplay/machine/MachineData.h"
#include "gameplay/machine/MachineCoinTypeController.h"
#include "gameplay/machine/MachineRotationController.h"
#include "gameplay/machine/MachineUnlockController.h"
#include "gameplay/machine/PlayerMachineController.h"
#include "platform/core/GameObject.h"

#include <string>

namespace Controllers {
class PlayerUpgradeController;
}
namespace UI {
class UpgradeInfoPanel;
}

namespace game {

// What the machine is wired to outside itself; any of them may be left out.
struct MachineLinks {
    Controllers::PlayerUpgradeController* playerUpgradeController = nullptr;
    UI::UpgradeInfoPanel* knifeUpgradePanel = nullptr;
    UI::UpgradeInfoPanel* coinUpdatePanel = nullptr;
};

// The machine's controllers, for the builders that wire the rest of the level to it.
struct MachineParts {
    engine::GameObject* root = nullptr;
    Keystone::Scripts::InputController::TapControl* tapControl = nullptr;
    Controllers::MachineRotationController* rotation = nullptr;
    Controllers::MachineUnlockController* unlock = nullptr;
    Controllers::MachineCoinTypeController* coinTypes = nullptr;
    Controllers::PlayerMachineController* player = nullptr;
};

// Builds the slot machine under a level root, inside the level template's build (its components wake
// with the level): the turning hub with one knife per layer and speed level, the rings of slots with
// their locked and unlocked looks, and the coin types, whose templates are registered as
// "Coins/<name>". The overload without data reads assets/gameplay/machine once per run.
MachineParts BuildMachine(engine::GameObject& levelRoot, const MachineLinks& links = {});
MachineParts BuildMachine(engine::GameObject& levelRoot, const MachineData& data, const MachineLinks& links);

// The name a coin type's template is registered under.
std::string CoinTemplateName(const std::string& coinTypeName);

} // namespace game
