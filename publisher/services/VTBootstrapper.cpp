#include "publisher/services/VTBootstrapper.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/resources/PrefabRegistry.h"
#include "publisher/services/AdsManager.h"
#include "publisher/services/VTManager.h"

#include <string>

namespace Vantor {

void VTBootstrapper::Install() {
    if (!engine::PrefabRegistry::Find(ResourceName)) {
        engine::PrefabRegistry::Register({std::string(ResourceName), &BuildHub});
    }
    engine::SceneManager::AddBeforeFirstSceneLoad(&ExecuteVTManager);
}

void VTBootstrapper::ExecuteVTManager() {
    const engine::Prefab* resource = engine::PrefabRegistry::Find(ResourceName);
    if (!resource) {
        engine::Log::Error("[GameUtils - Ressource Loader] no resource named {}", ResourceName);
        return;
    }
    // Before the first scene there is no active scene to instantiate into: the hub is built where it
    // lives from then on.
    engine::Scene& home = engine::SceneManager::PersistentScene();
    home.BeginBuild();
    engine::GameObject& hub = home.CreateObject(resource->name);
    try {
        if (resource->build) {
            resource->build(hub);
        }
    } catch (...) {
        home.EndBuild();
        throw;
    }
    home.EndBuild();
}

void VTBootstrapper::BuildHub(engine::GameObject& root) {
    // The hub first: the services register with it when they wake.
    root.AddComponent<VTManager>();
    root.AddChild("AdsManager").AddComponent<AdsManager>();
}

} // namespace Vantor
