/*
 * Keeps one list of content builders and gives each level name a prefab that runs them on a new
 * root. A prefab already registered under the name is reused. The builders are looked up when an
 * instance is made, not when the prefab is registered.
 */
#include "content/framework/levels/LevelTemplates.h"

#include "framework/levels/Level.h"
#include "platform/resources/PrefabRegistry.h"

namespace game {
namespace {

// A function-local static exists from its first use, so builders can be added even during static
// initialization.
std::vector<LevelTemplates::ContentBuilder>& Builders() {
    static std::vector<LevelTemplates::ContentBuilder> builders;
    return builders;
}

} // namespace

void LevelTemplates::AddContentBuilder(ContentBuilder builder) {
    Builders().push_back(std::move(builder));
}

// Registered prefabs stay; instances made while the list is empty carry only a Level.
void LevelTemplates::ClearContentBuilders() {
    Builders().clear();
}

std::vector<const engine::Prefab*> LevelTemplates::List(const std::vector<std::string>& names) {
    std::vector<const engine::Prefab*> list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = ResourceName(names[i]);
        const engine::Prefab* prefab = engine::PrefabRegistry::Find(name);
        if (!prefab) {
            // Captured by value because i is gone when the prefab runs. A name listed twice yields
            // the same prefab twice, with the index of its first place.
            const int index = static_cast<int>(i);
            prefab = &engine::PrefabRegistry::Register(
                {name, [index](engine::GameObject& root) {
                     root.AddComponent<Keystone::Scripts::LevelManagement::Level>();
                     // A copy: a builder may add builders.
                     const std::vector<ContentBuilder> builders = Builders();
                     for (const ContentBuilder& build : builders) {
                         build(root, index);
                     }
                 }});
        }
        list.push_back(prefab);
    }
    return list;
}

} // namespace game
