#include "game/scenes/LevelContent.h"

#include "game/levels/LevelTemplates.h"
#include "game/machine/MachineBuilder.h"

namespace game {

void RegisterLevelContent() {
    LevelTemplates::ClearContentBuilders();
    LevelTemplates::AddContentBuilder([](engine::GameObject& root, int) { BuildMachine(root); });
}

} // namespace game
