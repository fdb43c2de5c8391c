#include "framework/launch/FirstRunController.h"

#include "platform/store/DeviceStore.h"

namespace Controllers {

void FirstRunController::Awake() {
    engine::KeyValueStore& store = engine::DeviceStore::Get();
    if (store.HasKey(FirstRunKey)) {
        return;
    }
    store.DeleteAll();
    store.SetInt(FirstRunKey, 1);
}

} // namespace Controllers
