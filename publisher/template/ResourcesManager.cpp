/*
 * Chooses the map template for the current level and remembers it, so repeated GetMap calls return
 * the same one until mapLast is cleared. Awake and OnDestroy publish and withdraw this object as
 * the shared RESOURCESMANAGER.
 */
#include "publisher/template/ResourcesManager.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/resources/PrefabRegistry.h"
#include "publisher/template/DataManager.h"
#include "publisher/services/VTBehaviour.h"

#include <string>

namespace Vantor {

void ResourcesManager::Awake() {
    AResourcesManager::Awake();
    VTBehaviour::RESOURCESMANAGER = this;
}

void ResourcesManager::OnDestroy() {
    if (VTBehaviour::RESOURCESMANAGER.Get() == this) {
        VTBehaviour::RESOURCESMANAGER = {};
    }
}

const engine::Prefab* ResourcesManager::GetMap() {
    if (mapLast) {
        return mapLast;
    }
    const int numberMaps = mapCount.numberMaps;
    if (numberMaps < 1) {
        engine::Log::Error("{}no map templates: numberMaps is {}", LogPrefix, numberMaps);
        return nullptr;
    }
    int num = VTBehaviour::DATAMANAGER ? VTBehaviour::DATAMANAGER->GetLevel() - 1 : 0;
    // Levels count from 1 and templates from 0: with 5 maps, level 5 gives num 4 and plays Map4,
    // while level 6 gives num 5, which is out of range and leads to a random draw.
    if (num >= numberMaps || num < 0) {
        // An ignoreFirstMapRandom past the last map would leave nothing to draw from.
        const int first = ignoreFirstMapRandom < numberMaps ? std::max(0, ignoreFirstMapRandom) : 0;
        num = engine::Random::Range(first, numberMaps);
    }
    const std::string name = std::string(PATH_MAP) + "Map" + std::to_string(num % numberMaps);
    mapLast = engine::PrefabRegistry::Find(name);
    // A failed lookup leaves mapLast null, so the next call chooses again instead of returning a
    // remembered failure.
    if (!mapLast) {
        engine::Log::Error("{}no map template named {}", LogPrefix, name);
    }
    return mapLast;
}

} // namespace Vantor
