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

// Whether the installed store was keeping unsaved writes at its last commit.
bool& Held() {
    static bool held = false;
    return held;
}

} // namespace

std::unique_ptr<KeyValueStore>& DeviceStore::Slot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

void DeviceStore::Install(std::unique_ptr<KeyValueStore> store) {
    Uninstall();
    Slot() = std::move(store);
    // The process may be gone soon after either of these: a phone kills background apps at will, and
    // may run out of battery in the background.
    InstalledHooks().quitting = Application::quitting.Add([] { CommitSynced(); });
    InstalledHooks().pausing = Application::pausing.Add([](bool paused) {
        if (paused) {
            CommitSynced();
        }
    });
    // What the old scene saved is committed before the new one starts writing.
    InstalledHooks().sceneUnloaded = SceneManager::sceneUnloaded.Add([] { CommitSynced(); });
}

void DeviceStore::Uninstall() {
    InstalledHooks() = Hooks{};
    Held() = false;
    // The store commits what is pending as it closes.
    Slot().reset();
}

void DeviceStore::Commit() {
    if (Slot()) {
        Slot()->Commit();
        NoteUnsaved();
    }
}

void DeviceStore::CommitSynced() {
    if (Slot()) {
        Slot()->CommitSynced();
        NoteUnsaved();
    }
}

void DeviceStore::NoteUnsaved() {
    const std::optional<std::string> cause = Slot()->UnsavedCause();
    if (cause.has_value() != Held()) {
        Held() = cause.has_value();
        if (cause) {
            savingHeld.Raise(*cause);
        }
    }
}

KeyValueStore& DeviceStore::Get() {
    if (!Slot()) {
        throw std::logic_error("The device store is not installed");
    }
    return *Slot();
}

} // namespace engine
