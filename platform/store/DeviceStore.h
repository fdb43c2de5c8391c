#pragma once

#include "platform/store/KeyValueStore.h"

#include <memory>

namespace engine {

// The device's persistent store, as the game reaches it. The app installs the SQLite store at start;
// tests install a MemoryStore.
class DeviceStore {
public:
    static KeyValueStore& Get();
    static bool IsInstalled() { return Slot() != nullptr; }
    static void Install(std::unique_ptr<KeyValueStore> store) { Slot() = std::move(store); }
    static void Uninstall() { Slot().reset(); }

private:
    static std::unique_ptr<KeyValueStore>& Slot();
};

} // namespace engine
