#include "app/BuildList.h"

namespace app {

// The game's scenes join the list as they are built.
std::vector<engine::SceneEntry> BuildList() { return {}; }

} // namespace app
