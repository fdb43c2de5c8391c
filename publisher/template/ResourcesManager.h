#pragma once

#include "publisher/services/AResourcesManager.h"
#include "publisher/template/Map.h"

#include <string_view>

namespace engine {
struct Prefab;
}

namespace Vantor {

// Picks the template's map: maps are played in order, then at random among all but the first
// ignoreFirstMapRandom, and a map is kept until a win clears it.
class ResourcesManager : public AResourcesManager {
public:
    static constexpr std::string_view PATH_RESOURCES = "/Src/Resources/";
    static constexpr std::string_view PATH_MAP = "Maps/";
    static constexpr std::string_view PATH_FULL = "/Src/Resources/Maps/";

    MapCount mapCount;
    int ignoreFirstMapRandom = 0;
    // The map template chosen last; null until one is chosen and after a win.
    const engine::Prefab* mapLast = nullptr;

    // Null when the chosen map template is missing (logged).
    const engine::Prefab* GetMap();

    void Awake() override;
    void OnDestroy() override;
};

} // namespace Vantor
