#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// The level templates, "Levels/<name>" in the resource store: each builds a root carrying a Level and
// then runs the content builders (the machine, the rope and the stage add themselves here), in the
// order they were added. Builders added later apply to every instance made from then on.
class LevelTemplates {
public:
    using ContentBuilder = std::function<void(engine::GameObject& levelRoot, int templateIndex)>;

    static void AddContentBuilder(ContentBuilder builder);
    static void ClearContentBuilders();

    // The templates of the names, in order, registered on first use.
    static std::vector<const engine::Prefab*> List(const std::vector<std::string>& names);

    static std::string ResourceName(const std::string& levelName) { return "Levels/" + levelName; }
};

} // namespace game
