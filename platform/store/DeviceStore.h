#pragma once

#include "platform/store/KeyValueStore.h"

#include <memory>

namespace engine {

// The device's persistent store, as the game reaches it. The app installs the SQLite store at start;
// tests install a MemoryStore. What a frame wrote is committed at the frame's end, and at once when the
// app quits, goes to the background or switches scenes.
class DeviceStore {
public:
    static KeyValueStore& Get();
    static bool IsInstalled() { return Slot() != nullptr; }
    static void Install(std::unique_ptr<KeyValueStore> store);
    static void Uninstall();
    // Commits the installed store's pending writes, if a store is installed.
    static void Commit();

private:
    static std::unique_ptr<KeyValueStore>& Slot();
};

} // namespace engine
