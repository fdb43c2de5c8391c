#pragma once

#include "content/framework/GameConfig.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace Keystone::Scripts::UI {
class UIManager;
}

namespace game::ui {

class MoneyEarnLabel;

// What the rest of the scene wires to the screens.
struct GameScreens {
    engine::Button* settingsButton = nullptr; // the gear on the start screen
    MoneyEarnLabel* earnLabel = nullptr;
    engine::GameObject* moneyCounter = nullptr; // the money pill at the top right
};

// Builds the six screens under uiRoot (which carries the manager), with the designer's flags, and
// points the manager at them; then the canvas of the rising earned-money labels.
GameScreens BuildGameScreens(engine::GameObject& uiRoot, Keystone::Scripts::UI::UIManager& manager,
                             const GameConfig::Screens& config);

} // namespace game::ui
