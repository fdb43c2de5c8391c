/*
 * Adds the level content builder on the first call; later calls in the process do nothing.
 */
#include "game/stage/RegisterStage.h"

#include "game/levels/LevelTemplates.h"
#include "game/stage/StageBuilder.h"

namespace game {

void RegisterStage() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        LevelTemplates::AddContentBuilder(&BuildLevelContent);
    }
}

} // namespace game
