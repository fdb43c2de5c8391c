#pragma once

#include "platform/core/Event.h"
#include "platform/store/KeyValueStore.h"

#include <memory>
#include <string>

namespace engine {

// The device's persistent store, as the game reaches it. The app installs the SQLite store at start;
// tests install a MemoryStore. What a frame wrote is committed at the frame's end, and at once, synced,
// when the app quits, goes to the background or switches scenes.
class DeviceStore {
public:
    static KeyValueStore& Get();
    static bool IsInstalled() { return Slot() != nullptr; }
    static void Install(std::unique_ptr<KeyValueStore> store);
    static void Uninstall();
    // Commits the installed store's pending writes, if a store is installed.
    static void Commit();
    // Commits and syncs them (KeyValueStore::CommitSynced), if a store is installed.
    static void CommitSynced();

    // Raised with the cause ("the disk is full") when the store starts keeping writes it cannot save;
    // raised again only after they were saved and saving fails anew.
    static inline Event<const std::string&> savingHeld;

private:
    static std::unique_ptr<KeyValueStore>& Slot();
    static void NoteUnsaved();
};

} // namespace engine
