#include "platform/store/DeviceStore.h"

#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"

#include <stdexcept>

namespace engine {
namespace {

struct Hooks {
    Subscription quitting;
    Subscription pausing;
    Subscription sceneUnloaded;
};

Hooks& InstalledHooks() {
    static Hooks hooks;
    return hooks;
}

} // namespace

std::unique_ptr<KeyValueStore>& DeviceStore::Slot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

void DeviceStore::Install(std::unique_ptr<KeyValueStore> store) {
    Uninstall();
    Slot() = std::move(store);
    // The process may be gone soon after either of these: a phone kills background apps at will.
    InstalledHooks().quitting = Application::quitting.Add([] { Commit(); });
    InstalledHooks().pausing = Application::pausing.Add([](bool paused) {
        if (paused) {
            Commit();
        }
    });
    // What the old scene saved is committed before the new one starts writing.
    InstalledHooks().sceneUnloaded = SceneManager::sceneUnloaded.Add([] { Commit(); });
}

void DeviceStore::Uninstall() {
    InstalledHooks() = Hooks{};
    // The store commits what is pending as it closes.
    Slot().reset();
}

void DeviceStore::Commit() {
    if (Slot()) {
        Slot()->Commit();
    }
}

KeyValueStore& DeviceStore::Get() {
    if (!Slot()) {
        throw std::logic_error("The device store is not installed");
    }
    return *Slot();
}

} // namespace engine
