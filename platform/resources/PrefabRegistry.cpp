/*
 * Keeps one process-wide list of templates, searched by name in registration order. Register adds
 * to it or replaces; Find, Get and InFolder hand out pointers and references into the list itself,
 * not copies, and Clear makes them all dangle.
 */
#include "platform/resources/PrefabRegistry.h"

#include <deque>
#include <stdexcept>

namespace engine {
namespace {

std::deque<Prefab>& Prefabs() {
    static std::deque<Prefab> prefabs; // a deque keeps addresses stable as it grows
    return prefabs;
}

} // namespace

const Prefab& PrefabRegistry::Register(Prefab prefab) {
    for (Prefab& existing : Prefabs()) {
        if (existing.name == prefab.name) {
            // Only the build step changes, in place, so pointers to this template stay valid and
            // see the new one.
            existing.build = std::move(prefab.build);
            return existing;
        }
    }
    return Prefabs().emplace_back(std::move(prefab));
}

const Prefab* PrefabRegistry::Find(std::string_view name) {
    for (const Prefab& p : Prefabs()) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

const Prefab& PrefabRegistry::Get(std::string_view name) {
    if (const Prefab* p = Find(name)) {
        return *p;
    }
    throw std::out_of_range("No template named '" + std::string(name) + "'");
}

std::vector<const Prefab*> PrefabRegistry::InFolder(std::string_view folder) {
    std::vector<const Prefab*> found;
    // The slash keeps "Levels" from matching "LevelsOld/1".
    const std::string prefix = std::string(folder) + "/";
    for (const Prefab& p : Prefabs()) {
        if (p.name.starts_with(prefix)) {
            found.push_back(&p);
        }
    }
    return found;
}

void PrefabRegistry::Clear() {
    Prefabs().clear();
}

} // namespace engine
