#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

#include <vector>

namespace Keystone::Scripts::LevelManagement {

// The level list, in play order. Each template builds a root that carries a Level.
class LevelSource : public engine::Component {
public:
    std::vector<const engine::Prefab*> levelData;
};

} // namespace Keystone::Scripts::LevelManagement
