#pragma once

namespace game {

// Adds the machine and stage two to every level template (once per run; later calls do nothing).
void RegisterStage();

} // namespace game
