#pragma once

#include "platform/store/ForwardingStore.h"

#include <functional>
#include <optional>
#include <sqlite3.h>
#include <string>

namespace reliability_test {

// Passes everything to the store inside and calls `afterWrite` after each write: the moment a kill
// could come. Tests commit there, as a frame end or a trip to the background would, and look at what
// another process sees of the file.
class WatchedStore final : public engine::ForwardingStore {
public:
    using engine::ForwardingStore::ForwardingStore;

    std::function<void()> afterWrite;
    // How often a synced commit was asked for.
    int syncedCommits = 0;

    void CommitSynced() override {
        ++syncedCommits;
        engine::ForwardingStore::CommitSynced();
    }

private:
    void Written() override {
        if (afterWrite) {
            afterWrite();
        }
    }
};

// The text under a key as a second connection sees the file: only what was committed.
inline std::optional<std::string> CommittedText(const std::string& file, const char* key) {
    sqlite3* db = nullptr;
    std::optional<std::string> text;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return text;
}

} // namespace reliability_test
