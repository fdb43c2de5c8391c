#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The game's template of the publisher hub: the hub and its services, with the publisher settings
// panel and the no-internet screen drawn in the game's look.
void BuildPublisherHub(engine::GameObject& root);
// Registers it under the hub's resource name, before the start-up hook looks for it.
void RegisterPublisherHub();

} // namespace game
