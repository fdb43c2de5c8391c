#pragma once

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game::ui {

// The settings canvas under uiRoot: its panel (hidden at start) with the sound and vibration switches
// and a close button, and the SettingsController; settingsButton opens the panel.
void BuildSettingsScreen(engine::GameObject& uiRoot, engine::Button* settingsButton);

} // namespace game::ui
