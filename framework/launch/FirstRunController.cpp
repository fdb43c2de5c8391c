#include "framework/launch/FirstRunController.h"

#include "platform/store/DeviceStore.h"
#include "publisher/services/VTManager.h"

namespace Controllers {

void FirstRunController::Awake() {
    engine::KeyValueStore& store = engine::DeviceStore::Get();
    if (store.HasKey(FirstRunKey)) {
        return;
    }
    store.DeleteAll();
    store.SetInt(FirstRunKey, 1);
    // The publisher hub is built before the first scene and may already have written this install's
    // first-start values; they go with the wipe and are written again.
    if (Vantor::VTManager* hub = Vantor::VTManager::instance.Get()) {
        hub->OnStoreWiped();
    }
}

} // namespace Controllers
