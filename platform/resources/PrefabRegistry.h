#pragma once

#include "platform/core/Prefab.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Templates by name, as the app's resource store hands them out ("VTManager", "Levels/Level 3").
// Registered templates keep their address for the whole run, so instances can point at them.
class PrefabRegistry {
public:
    static const Prefab& Register(Prefab prefab);
    // Null when no template has that name.
    static const Prefab* Find(std::string_view name);
    // Throws std::out_of_range naming the template when it is missing.
    static const Prefab& Get(std::string_view name);
    // Templates whose name starts with "<folder>/", in registration order.
    static std::vector<const Prefab*> InFolder(std::string_view folder);
    static void Clear();
};

} // namespace engine
