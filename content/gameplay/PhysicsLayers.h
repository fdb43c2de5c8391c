#pragma once

namespace game {

// Names the physics layers the game's code looks up by name (the door panels' "PositiveDoor" and
// "NegativeDoor"). Layer names are project settings: call before the first scene loads.
void NamePhysicsLayers();

} // namespace game
