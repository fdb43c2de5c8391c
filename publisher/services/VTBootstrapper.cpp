/*
 * Builds the service hub from a registered template before the first scene loads. Install puts the
 * template in the prefab registry and hooks ExecuteVTManager into the start-up. The hook looks the
 * template up by the same name, creates an object in the persistent scene and lets the template's
 * build function fill it.
 */
#include "publisher/services/VTBootstrapper.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/resources/PrefabRegistry.h"
#include "publisher/services/AbTestingManager.h"
#include "publisher/services/AdsManager.h"
#include "publisher/services/AnalyticsManager.h"
#include "publisher/services/FbManager.h"
#include "publisher/services/GdprManager.h"
#include "publisher/services/I18nManager.h"
#include "publisher/services/MmpManager.h"
#include "publisher/services/NoInternetManager.h"
#include "publisher/services/PushNotificationManager.h"
#include "publisher/services/RequestManager.h"
#include "publisher/services/SoundManager.h"
#include "publisher/services/SoundResourcesManager.h"
#include "publisher/services/VTDataManager.h"
#include "publisher/services/VTManager.h"
#include "publisher/services/VibrationManager.h"

#include <string>

namespace Vantor {

void VTBootstrapper::Install() {
    // A template registered earlier under this name is kept, so a different hub can be supplied by
    // registering it before Install runs.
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
        // A template without a build function leaves a bare object that carries only the name.
        if (resource->build) {
            resource->build(hub);
        }
    } catch (...) {
        // A throwing build function must not leave the persistent scene in the middle of a build,
        // so the build is closed before the exception goes on to the caller.
        home.EndBuild();
        throw;
    }
    home.EndBuild();
}

// Each service sits on its own child of the root, which lets VTManager::HubOf find the hub above
// it. Bad configuration data throws out of VTConfig::Load before any service is added.
void VTBootstrapper::BuildHub(engine::GameObject& root) {
    // The hub first: the services register with it when they wake.
    root.AddComponent<VTManager>().SetConfig(VTConfig::Load());
    // The store before the services that read it when they wake.
    root.AddChild("VTDataManager").AddComponent<VTDataManager>();
    root.AddChild("AnalyticsManager").AddComponent<AnalyticsManager>();
    root.AddChild("MmpManager").AddComponent<MmpManager>();
    root.AddChild("AbTestingManager").AddComponent<AbTestingManager>();
    root.AddChild("GdprManager").AddComponent<GdprManager>();
    root.AddChild("I18nManager").AddComponent<I18nManager>();
    root.AddChild("SoundResourcesManager").AddComponent<SoundResourcesManager>();
    root.AddChild("SoundManager").AddComponent<SoundManager>();
    root.AddChild("VibrationManager").AddComponent<VibrationManager>();
    root.AddChild("RequestManager").AddComponent<RequestManager>();
    root.AddChild("FbManager").AddComponent<FbManager>();
    root.AddChild("PushNotificationManager").AddComponent<PushNotificationManager>();
    root.AddChild("NoInternetManager").AddComponent<NoInternetManager>();
    root.AddChild("AdsManager").AddComponent<AdsManager>();
}

} // namespace Vantor
