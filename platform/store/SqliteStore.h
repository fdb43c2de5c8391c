#pragma once

#include "platform/store/KeyValueStore.h"

#include <chrono>
#include <filesystem>
#include <memory>

namespace engine {

// The device store: one SQLite file, prefs.db, in the player's data directory, in one of two modes:
// - EachWrite: each write is its own transaction with the log synced (synchronous=FULL), so a returned
//   write survives a kill and a power cut;
// - Batched: writes collect in one transaction until Commit() (the game commits once a frame); the log is
//   not synced on commit (synchronous=NORMAL), which still survives the process being killed at any
//   moment, since the commit is in the kernel's page cache, while a power cut may drop the last commits.
//   Uncommitted writes are read back by this store but are invisible to other processes.
// In Batched mode a commit that finds the disk full loses nothing: the writes stay in the store (and
// read back), and it tries again at the next calm commit (CommitSynced) or a few seconds later.
// Damage found at open or by any later read sets the file aside and goes on with what it still holds.
// Values another tool stored with an unexpected type read as absent (and are logged), never crash.
// One thread at a time; other processes may open the same file.
class SqliteStore final : public KeyValueStore {
public:
    enum class Commits { EachWrite, Batched };

    // Opens or creates <dataDirectory>/prefs.db, creating the directory if needed (mode 0700; the file
    // and its journal files 0600). Throws StoreError naming the path when that fails, when the directory
    // is another user's or writable by others, or when a store file is a symbolic link. A damaged file
    // (not a database, malformed) is renamed to prefs.db.corrupt-<time> with its journal files, logged,
    // and replaced by a fresh one holding the values that could still be read from it.
    explicit SqliteStore(const std::filesystem::path& dataDirectory, Commits commits = Commits::EachWrite);
    // Commits what is pending; a failure there is logged, since a destructor cannot report it.
    ~SqliteStore() override;

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::filesystem::path& Path() const;

    using KeyValueStore::GetFloat;
    using KeyValueStore::GetInt;
    using KeyValueStore::GetString;

    bool HasKey(std::string_view key) const override;
    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;

    // These throw StoreError when the write cannot be committed (disk full, file gone read-only).
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    std::vector<std::string> Keys() const override;
    std::optional<std::string> GetStoredText(std::string_view key) const override;

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // A savepoint: in either mode, the writes inside commit together when the outermost one ends
    // (EachWrite) or at the next Commit() after it (Batched).
    void BeginTransaction() override;
    void EndTransaction(bool keep) override;
    // Throws StoreError when the batch cannot be committed for another reason than a full disk; its
    // writes are then rolled back.
    void Commit() override;
    void CommitSynced() override;
    std::optional<std::string> UnsavedCause() const override;
    // Commits, then folds the write-ahead log into prefs.db, so that a copy of that one file is complete
    // (unless the disk is full: the writes are then kept for later).
    void Flush() override;
    // Whether writes are waiting for Commit().
    bool HasPendingWrites() const;
    // How long a frame's Commit() waits before trying again to save what a full disk held back.
    void SetRetryInterval(std::chrono::milliseconds interval);

private:
    class Connection;
    // Runs `operation` on the connection; damage it finds sets the file aside for a fresh one holding
    // what could be read and every write since, and the operation runs again there.
    template <typename Operation> decltype(auto) Guarded(Operation operation) const;
    void ReplaceDamaged(const std::string& damage) const;

    bool _batched;
    // Replaced when damage is found, by reads as well as writes.
    mutable std::unique_ptr<Connection> _connection;
};

} // namespace engine
