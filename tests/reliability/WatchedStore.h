#pragma once

#include "platform/store/KeyValueStore.h"

#include <functional>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <utility>

namespace reliability_test {

// Passes everything to the store inside and calls `afterWrite` after each write: the moment a kill
// could come. Tests commit there, as a frame end or a trip to the background would, and look at what
// another process sees of the file.
class WatchedStore final : public engine::KeyValueStore {
public:
    explicit WatchedStore(std::unique_ptr<engine::KeyValueStore> inner) : _inner(std::move(inner)) {}

    std::function<void()> afterWrite;
    // How often a synced commit was asked for.
    int syncedCommits = 0;

    using engine::KeyValueStore::GetFloat;
    using engine::KeyValueStore::GetInt;
    using engine::KeyValueStore::GetString;

    bool HasKey(std::string_view key) const override { return _inner->HasKey(key); }
    std::optional<int> GetInt(std::string_view key) const override { return _inner->GetInt(key); }
    std::optional<float> GetFloat(std::string_view key) const override { return _inner->GetFloat(key); }
    std::optional<std::string> GetString(std::string_view key) const override {
        return _inner->GetString(key);
    }
    std::vector<std::string> Keys() const override { return _inner->Keys(); }
    std::optional<std::string> GetStoredText(std::string_view key) const override {
        return _inner->GetStoredText(key);
    }
    void SetInt(std::string_view key, int value) override {
        Wrote([&] { _inner->SetInt(key, value); });
    }
    void SetFloat(std::string_view key, float value) override {
        Wrote([&] { _inner->SetFloat(key, value); });
    }
    void SetString(std::string_view key, std::string_view value) override {
        Wrote([&] { _inner->SetString(key, value); });
    }
    void DeleteKey(std::string_view key) override {
        Wrote([&] { _inner->DeleteKey(key); });
    }
    void DeleteAll() override {
        Wrote([&] { _inner->DeleteAll(); });
    }
    void Commit() override { _inner->Commit(); }
    void CommitSynced() override {
        ++syncedCommits;
        _inner->CommitSynced();
    }
    std::optional<std::string> UnsavedCause() const override { return _inner->UnsavedCause(); }
    void Flush() override { _inner->Flush(); }
    void BeginTransaction() override { _inner->BeginTransaction(); }
    void EndTransaction(bool keep) override { _inner->EndTransaction(keep); }

private:
    template <typename Write> void Wrote(Write write) {
        write();
        if (afterWrite) {
            afterWrite();
        }
    }

    std::unique_ptr<engine::KeyValueStore> _inner;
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
