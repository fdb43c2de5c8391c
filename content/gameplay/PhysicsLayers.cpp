/*
 * Binds layer numbers 8 and 9 to the two door names in engine::Physics.
 */
#include "content/gameplay/PhysicsLayers.h"

#include "platform/physics/Physics.h"

namespace game {

void NamePhysicsLayers() {
    engine::Physics::SetLayerName(8, "PositiveDoor");
    engine::Physics::SetLayerName(9, "NegativeDoor");
}

} // namespace game
