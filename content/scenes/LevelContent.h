#pragma once

namespace game {

// Puts the level's content (the machine, the rope and the second stage) into every level template.
void RegisterLevelContent();

} // namespace game
