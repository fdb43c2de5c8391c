#pragma once

#include "platform/store/ForwardingStore.h"

namespace app::web {

// The browser's store: SQLite on an in-memory file system that is copied to IndexedDB in the
// background. It notes every write so the page syncs after each frame that wrote, not every frame.
class SyncedStore final : public engine::ForwardingStore {
public:
    using engine::ForwardingStore::ForwardingStore;

    // Whether anything was written since the last call.
    bool TakeWritten() {
        const bool written = _written;
        _written = false;
        return written;
    }

    void Flush() override {
        engine::ForwardingStore::Flush();
        _written = true;
    }
    void EndTransaction(bool keep) override {
        engine::ForwardingStore::EndTransaction(keep);
        _written = true;
    }

private:
    void Written() override { _written = true; }

    bool _written = false;
};

} // namespace app::web
