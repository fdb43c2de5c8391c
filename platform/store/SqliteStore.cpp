#include "platform/store/SqliteStore.h"

#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/StoreError.h"
#include "platform/store/StoreFiles.h"
#include "platform/store/StoreRecovery.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.db";
constexpr const char* kRecoveryCopyName = "prefs.db.recovering";
constexpr int kBusyTimeoutMs = 5000;

// Outside tools read and edit this table; its layout is fixed.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
                                "CHECK (type IN ('int','float','string')), value NOT NULL)";

// Binds text without copying; an empty view may carry a null pointer, which SQLite would bind as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.data() != nullptr ? text.data() : "", text.size(),
                        SQLITE_STATIC, SQLITE_UTF8);
}

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Resets a cached statement when the call is done with it, so that no read transaction stays open.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : _statement(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* _statement;
};

// The file is damaged (not a database, malformed, or a table of another layout): it cannot be used
// as it is, but may be set aside and replaced.
class DamagedFile : public StoreError {
public:
    using StoreError::StoreError;
};

class DiskFull : public StoreError {
public:
    using StoreError::StoreError;
};

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// SQLite reports a full disk as SQLITE_FULL when a write comes up short, but as an I/O error when
// growing its shared-memory file or creating its log fails; the system's error tells them apart.
bool IsDiskFull(int code, int systemError) {
    const int primary = code & 0xff;
    return primary == SQLITE_FULL || ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) &&
                                      (systemError == ENOSPC || systemError == EDQUOT));
}

constexpr const char* kDiskFull = "the disk is full";

std::string Changes(std::size_t count) {
    return fmt::format("{} {}", count, count == 1 ? "change" : "changes");
}

#ifndef __EMSCRIPTEN__ // the browser build sizes no log by the free space (FitLogToDisk)
// SQLite's default for how long the write-ahead log may grow before it is folded back into the file.
constexpr int kLogPages = 1000;
constexpr int kFewestLogPages = 8;
#endif
constexpr std::chrono::seconds kRetryInterval{5};

// A write since the last commit, kept so that it can be written again after SQLite dropped its
// transaction (a commit that failed on a full disk) or into a fresh file (damage found in play).
struct Change {
    enum class Kind { Set, Delete, DeleteAll };
    Kind kind;
    StoreRecovery::Row row; // the key alone for Delete, nothing for DeleteAll
};

} // namespace

class SqliteStore::Connection {
public:
    // The path is absolute, so that SQLite never takes it for a "file:" URI whatever its build allows.
    Connection(std::filesystem::path path, bool batched) : _path(std::move(path)), _batched(batched) {
        sqlite3* db = nullptr;
        int opened = sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        _db.reset(db);
        if (opened != SQLITE_OK) {
            Fail("cannot open");
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
    }

    // Throws DamagedFile when the file cannot serve as the store.
    void Setup() {
        // First statement to read the file: a file that is not a database fails here.
        if (std::string mode = PragmaText("PRAGMA journal_mode=WAL"); mode != "wal") {
            Log::Warning("{}: write-ahead log unavailable, using journal mode '{}'", _path.string(), mode);
        }
        // FULL syncs the log on every commit, so a commit survives a power cut; NORMAL syncs only when the
        // log is folded back, and a commit survives the process dying but maybe not the machine.
        Execute(_batched ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
        // Damage deeper in the file would otherwise surface at some later read, in the middle of play, or
        // not at all: a damaged index answers lookups with nothing, and the game would start over. The
        // file holds a few pages, so the whole check costs little.
        if (std::string check = PragmaText("PRAGMA integrity_check(1)"); check != "ok") {
            throw DamagedFile(fmt::format("{}: {}", _path.string(), check));
        }
        Execute(kSchema);
        _pageSize = std::max(512, std::atoi(PragmaText("PRAGMA page_size").c_str()));
        FitLogToDisk();
        _select = Prepare("SELECT type, value FROM prefs WHERE key = ?1");
        _keys = Prepare("SELECT key FROM prefs");
        _upsert = Prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                          "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        _delete = Prepare("DELETE FROM prefs WHERE key = ?1");
        _deleteAll = Prepare("DELETE FROM prefs");
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // Hands the row's type and value to `read` (both null for a missing key) while they are valid.
    template <typename Read> auto Lookup(std::string_view key, Read read) {
        ResetOnExit reset(_select.get());
        BindText(_select.get(), 1, key);
        int result = sqlite3_step(_select.get());
        if (result == SQLITE_DONE) {
            return read(nullptr, nullptr);
        }
        if (result != SQLITE_ROW) {
            Fail(fmt::format("cannot read '{}'", key));
        }
        return read(reinterpret_cast<const char*>(sqlite3_column_text(_select.get(), 0)),
                    sqlite3_column_value(_select.get(), 1));
    }

    void Set(std::string_view key, const char* type, std::variant<std::int64_t, double, std::string> value) {
        Write({Change::Kind::Set, {std::string(key), type, std::move(value)}});
    }

    void DeleteKey(std::string_view key) {
        Write({Change::Kind::Delete, {std::string(key), "", std::int64_t{0}}});
    }

    void DeleteAll() { Write({Change::Kind::DeleteAll, {"", "", std::int64_t{0}}}); }

    std::vector<std::string> Keys() {
        ResetOnExit reset(_keys.get());
        std::vector<std::string> keys;
        int result = SQLITE_ROW;
        while ((result = sqlite3_step(_keys.get())) == SQLITE_ROW) {
            const unsigned char* key = sqlite3_column_text(_keys.get(), 0);
            keys.emplace_back(key != nullptr ? reinterpret_cast<const char*>(key) : "");
        }
        if (result != SQLITE_DONE) {
            Fail("cannot list the keys");
        }
        return keys;
    }

    // Writes back what could be read from a damaged file, as one commit.
    void Restore(const std::vector<StoreRecovery::Row>& rows) {
        BeginScope();
        for (const StoreRecovery::Row& row : rows) {
            Write({Change::Kind::Set, row});
        }
        EndScope(true);
        Commit(true, false);
    }

    // What a damaged connection had not committed yet, to carry over to the fresh file.
    struct Unsaved {
        std::vector<Change> changes;
        std::vector<std::size_t> scopes;
    };
    Unsaved TakeUnsaved() {
        Unsaved unsaved{std::move(_changes), std::move(_scopeMarks)};
        _changes.clear();
        _scopeMarks.clear();
        _scopes = 0;
        return unsaved;
    }
    // Writes them again, with the transactions that were open around them; they commit as they would have.
    void Resume(Unsaved unsaved) {
        if (unsaved.changes.empty() && unsaved.scopes.empty()) {
            return;
        }
        _changes = std::move(unsaved.changes);
        _scopeMarks = std::move(unsaved.scopes);
        _scopes = static_cast<int>(_scopeMarks.size());
        Replay();
        if (_scopes == 0 && !_batched) {
            Commit(true, false);
        }
    }

    bool InTransaction() const { return sqlite3_get_autocommit(_db.get()) == 0; }

    // A savepoint inside the write transaction, so that dropping a scope keeps the frame's other writes.
    void BeginScope() {
        if (!InTransaction()) {
            Begin();
        }
        if (sqlite3_exec(_db.get(), "SAVEPOINT together", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fail("cannot begin a write");
        }
        ++_scopes;
        _scopeMarks.push_back(_changes.size());
    }

    void EndScope(bool keep) {
        if (_scopes == 0) {
            return;
        }
        --_scopes;
        const std::size_t mark = _scopeMarks.back();
        _scopeMarks.pop_back();
        if (!keep) {
            sqlite3_exec(_db.get(), "ROLLBACK TO together", nullptr, nullptr, nullptr);
            _changes.resize(mark);
        }
        if (sqlite3_exec(_db.get(), "RELEASE together", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fail("cannot end a write");
        }
        if (_scopes == 0 && (!_batched || _commitWaiting)) {
            _commitWaiting = false;
            const bool synced = _syncWaiting;
            _syncWaiting = false;
            Commit(true, synced);
        }
    }

    // `now` is false for the frame's commit: a store that the disk held back tries again only every
    // few seconds then, and at once on the calm commits. `synced` also syncs the log to the disk.
    void Commit(bool now, bool synced) {
        if (_scopes > 0) {
            // Half of a change that belongs together must not reach the disk; the scope commits at its end.
            _commitWaiting = true;
            _syncWaiting = _syncWaiting || synced;
            return;
        }
        if (!_broken.empty()) {
            throw StoreError(_broken);
        }
        if (_held && !now && std::chrono::steady_clock::now() < _nextRetry) {
            Compact();
            return;
        }
        if (InTransaction()) {
            CommitOpen();
        }
        if (synced && !_held) {
            SyncLog();
            FitLogToDisk();
        }
    }

    void Checkpoint() {
        Commit(true, false);
        if (_held) {
            return;
        }
        if (sqlite3_wal_checkpoint_v2(_db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
            SQLITE_OK) {
            Fail("cannot flush");
        }
    }

    std::optional<std::string> UnsavedCause() const {
        return _held ? std::optional<std::string>(kDiskFull) : std::nullopt;
    }

    void SetRetryInterval(std::chrono::milliseconds interval) {
        _retryInterval = interval;
        _nextRetry = std::min(_nextRetry, std::chrono::steady_clock::now() + interval);
    }

    // A connection dropped with writes a full disk held back says how many were lost.
    void ReportLost() const {
        if (_held) {
            Log::Error("{}: {} could not be saved: {}", _path.string(), Changes(_changes.size()), kDiskFull);
        }
    }

private:
    void Begin() {
        if (sqlite3_exec(_db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fail("cannot begin a write");
        }
    }

    // Taking the write lock here, not at the first write inside the transaction, lets the busy timeout
    // wait for another process's writer instead of failing the batch half way.
    void BeginBatch() {
        if (_batched && !InTransaction()) {
            Begin();
        }
    }

    void Write(Change change) {
        BeginBatch();
        try {
            Apply(change);
        } catch (const DiskFull&) {
            if (!_batched) {
                throw; // each write reports its own failure
            }
            // SQLite undid the statement, perhaps the whole transaction: start it again from what is kept.
            _changes.push_back(std::move(change));
            RollBack();
            MakeRoom();
            Replay();
            Hold();
            return;
        }
        if (InTransaction()) {
            _changes.push_back(std::move(change));
        }
    }

    void Apply(const Change& change) {
        switch (change.kind) {
        case Change::Kind::Set: {
            const StoreRecovery::Row& row = change.row;
            ResetOnExit reset(_upsert.get());
            BindText(_upsert.get(), 1, row.key);
            BindText(_upsert.get(), 2, row.type);
            if (const auto* number = std::get_if<std::int64_t>(&row.value)) {
                sqlite3_bind_int64(_upsert.get(), 3, *number);
            } else if (const auto* real = std::get_if<double>(&row.value)) {
                sqlite3_bind_double(_upsert.get(), 3, *real);
            } else {
                BindText(_upsert.get(), 3, std::get<std::string>(row.value));
            }
            Step(_upsert.get(), fmt::format("cannot write '{}'", row.key));
            break;
        }
        case Change::Kind::Delete: {
            ResetOnExit reset(_delete.get());
            BindText(_delete.get(), 1, change.row.key);
            Step(_delete.get(), fmt::format("cannot delete '{}'", change.row.key));
            break;
        }
        case Change::Kind::DeleteAll: {
            ResetOnExit reset(_deleteAll.get());
            Step(_deleteAll.get(), "cannot delete all keys");
            break;
        }
        }
    }

    // Commits the open transaction. A full disk keeps its writes, open again, for a later try; any other
    // failure drops them and throws.
    void CommitOpen() {
        if (sqlite3_exec(_db.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            Saved();
            return;
        }
        if (!_batched || !FailedOnFullDisk()) {
            Broken(Cause());
        }
        RollBack();
        MakeRoom();
        Replay();
        if (sqlite3_exec(_db.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            Saved();
            return;
        }
        if (!FailedOnFullDisk()) {
            Broken(Cause());
        }
        // Reads go on seeing every write.
        RollBack();
        Replay();
        Hold();
    }

    // A commit failed for good: its writes are dropped, and every later commit reports it too, since the
    // first report may have gone to a destructor that can only log it (a StoreTransaction's).
    [[noreturn]] void Broken(const std::string& cause) {
        RollBack();
        _changes.clear();
        _broken = fmt::format("{}: cannot commit: {}", _path.string(), cause);
        throw StoreError(_broken);
    }

    void RollBack() {
        if (InTransaction()) {
            sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }

    // Writes the kept changes into a new transaction; the open scopes become savepoints again where
    // they began.
    void Replay() {
        Begin();
        std::size_t scope = 0;
        for (std::size_t i = 0; i <= _changes.size(); ++i) {
            for (; scope < _scopeMarks.size() && _scopeMarks[scope] == i; ++scope) {
                if (sqlite3_exec(_db.get(), "SAVEPOINT together", nullptr, nullptr, nullptr) != SQLITE_OK) {
                    Fail("cannot begin a write");
                }
            }
            if (i < _changes.size()) {
                Apply(_changes[i]);
            }
        }
    }

    // With nothing of this connection open, the log can be folded into the file; the next transaction
    // then starts the log over from its beginning, on space it already has.
    void MakeRoom() {
        sqlite3_wal_checkpoint_v2(_db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        FitLogToDisk();
    }

    // The log is folded back at SQLite's usual size, or sooner when the disk has little room: a log
    // that fills the disk could no longer be folded into a file that has to grow for it.
    void FitLogToDisk() {
#ifndef __EMSCRIPTEN__
        struct statvfs disk {};
        if (statvfs(_path.parent_path().c_str(), &disk) != 0) {
            return;
        }
        const unsigned long long room = static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
        const unsigned long long pages = room / 4 / static_cast<unsigned long long>(_pageSize);
        sqlite3_wal_autocheckpoint(_db.get(), static_cast<int>(std::clamp<unsigned long long>(
                                                  pages, kFewestLogPages, kLogPages)));
#endif
    }

    void Saved() {
        _changes.clear();
        _unsynced = _batched;
        if (_held) {
            _held = false;
            Log::Info("{}: saved again", _path.string());
        }
    }

    void Hold() {
        _nextRetry = std::chrono::steady_clock::now() + _retryInterval;
        if (!_held) {
            _held = true;
            Log::Warning("{}: cannot save: {}; {} kept, to be saved when there is room", _path.string(),
                         kDiskFull, Changes(_changes.size()));
        }
    }

    // Only the last change of each key counts once no scope can drop any of them, so that a long wait
    // for room keeps one change per key.
    void Compact() {
        if (_scopes > 0 || _changes.size() < 2) {
            return;
        }
        std::size_t first = 0;
        for (std::size_t i = _changes.size(); i-- > 0;) {
            if (_changes[i].kind == Change::Kind::DeleteAll) {
                first = i;
                break;
            }
        }
        std::vector<Change> kept;
        std::set<std::string, std::less<>> seen;
        for (std::size_t i = _changes.size(); i-- > first;) {
            Change& change = _changes[i];
            if (change.kind == Change::Kind::DeleteAll || seen.insert(change.row.key).second) {
                kept.push_back(std::move(change));
            }
        }
        std::reverse(kept.begin(), kept.end());
        _changes = std::move(kept);
    }

    // Commits in Batched mode reach the log unsynced; this makes every one so far survive a power cut.
    void SyncLog() {
        if (!_unsynced) {
            return;
        }
        sqlite3_file* log = nullptr;
        if (sqlite3_file_control(_db.get(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) == SQLITE_OK &&
            log != nullptr && log->pMethods != nullptr) {
            if (int synced = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL); synced != SQLITE_OK) {
                throw StoreError(fmt::format("{}: cannot sync the log: {}", _path.string(),
                                             IsDiskFull(synced, sqlite3_system_errno(_db.get()))
                                                 ? kDiskFull
                                                 : sqlite3_errstr(synced)));
            }
        }
        _unsynced = false;
    }

    bool FailedOnFullDisk() const {
        return IsDiskFull(sqlite3_extended_errcode(_db.get()), sqlite3_system_errno(_db.get()));
    }

    std::string Cause() const {
        if (!_db) {
            return "out of memory";
        }
        if (FailedOnFullDisk()) {
            return kDiskFull;
        }
        std::string reason = sqlite3_errmsg(_db.get());
        const int systemError = sqlite3_system_errno(_db.get());
        if ((sqlite3_extended_errcode(_db.get()) & 0xff) == SQLITE_IOERR && systemError != 0) {
            reason += fmt::format(" ({})", std::strerror(systemError));
        }
        return reason;
    }

    [[noreturn]] void Fail(std::string_view what) const {
        std::string message = fmt::format("{}: {}: {}", _path.string(), what, Cause());
        if (_db && IsDamage(sqlite3_extended_errcode(_db.get()))) {
            throw DamagedFile(message);
        }
        if (_db && FailedOnFullDisk()) {
            throw DiskFull(message);
        }
        throw StoreError(message);
    }

    void Step(sqlite3_stmt* statement, std::string_view what) {
        if (sqlite3_step(statement) != SQLITE_DONE) {
            Fail(what);
        }
    }

    void Execute(const char* sql) {
        if (sqlite3_exec(_db.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fail("cannot open");
        }
    }

    std::string PragmaText(const char* sql) {
        Statement statement = Prepare(sql, 0);
        int result = sqlite3_step(statement.get());
        if (result != SQLITE_ROW && result != SQLITE_DONE) {
            Fail("cannot open");
        }
        const unsigned char* value = result == SQLITE_ROW ? sqlite3_column_text(statement.get(), 0) : nullptr;
        return value != nullptr ? reinterpret_cast<const char*>(value) : "";
    }

    Statement Prepare(const char* sql, unsigned flags = SQLITE_PREPARE_PERSISTENT) {
        sqlite3_stmt* statement = nullptr;
        if (int prepared = sqlite3_prepare_v3(_db.get(), sql, -1, flags, &statement, nullptr);
            prepared != SQLITE_OK) {
            // A prefs table of another layout cannot be read by this build either.
            if (prepared == SQLITE_ERROR) {
                throw DamagedFile(
                    fmt::format("{}: unreadable table: {}", _path.string(), sqlite3_errmsg(_db.get())));
            }
            Fail("cannot open");
        }
        return Statement(statement);
    }

    std::filesystem::path _path;
    bool _batched;
    int _pageSize = 4096;
    int _scopes = 0;
    bool _commitWaiting = false;
    bool _syncWaiting = false;
    // Batched commits since the log was last synced.
    bool _unsynced = false;
    // Every write since the last commit, and where each open scope began among them.
    std::vector<Change> _changes;
    std::vector<std::size_t> _scopeMarks;
    // The disk was full at the last commit: the writes wait in an open transaction for room.
    bool _held = false;
    std::string _broken;
    std::chrono::milliseconds _retryInterval = kRetryInterval;
    std::chrono::steady_clock::time_point _nextRetry{};
    // Declared first so that it is closed after the statements are finalized.
    Database _db;
    Statement _select;
    Statement _upsert;
    Statement _delete;
    Statement _deleteAll;
    Statement _keys;
};

namespace {

void WarnUnexpected(const std::filesystem::path& path, std::string_view key, const char* type,
                    sqlite3_value* value) {
    static constexpr const char* kStorageNames[] = {"", "an integer", "a real", "text", "a blob", "null"};
    int storage = sqlite3_value_type(value);
    Log::Warning("{}: key '{}' is typed {} but holds {}; it reads as absent", path.string(), key, type,
                 storage >= 1 && storage <= 5 ? kStorageNames[storage] : "something else");
}

} // namespace

namespace {

// Opens the store over a damaged file: the file goes aside (while still open: closing it first would let
// SQLite delete the log that belongs to it), and what it still holds comes along into a fresh one.
template <typename Connection>
std::unique_ptr<Connection> ReplaceDamagedFile(std::unique_ptr<Connection> damaged, bool batched,
                                               const std::string& damage) {
    const std::filesystem::path file = damaged->Path();
    const std::filesystem::path aside = StoreFiles::SetAside(file);
    damaged.reset();
    const std::vector<StoreRecovery::Row> rows =
        StoreRecovery::ReadableRows(aside, file.parent_path() / kRecoveryCopyName);
    StoreFiles::PreparePrivate(file);
    auto connection = std::make_unique<Connection>(file, batched);
    connection->Setup();
    connection->Restore(rows);
    Log::Error("{}: the store is damaged ({}); it is kept as {} and play goes on with the {} values "
               "still readable in it",
               file.string(), damage, aside.string(), rows.size());
    return connection;
}

} // namespace

SqliteStore::SqliteStore(const std::filesystem::path& dataDirectory, Commits commits)
    : _batched(commits == Commits::Batched) {
    const std::filesystem::path directory = CreateDataDirectory(dataDirectory);
    const std::filesystem::path file = directory / kFileName;
    StoreFiles::PreparePrivate(file);
    auto connection = std::make_unique<Connection>(file, _batched);
    try {
        connection->Setup();
    } catch (const DamagedFile& damage) {
        // A damaged file would stop every start.
        connection = ReplaceDamagedFile(std::move(connection), _batched, damage.what());
    }
    _connection = std::move(connection);
}

SqliteStore::~SqliteStore() {
    try {
        _connection->Commit(true, false);
    } catch (const StoreError& e) {
        Log::Error("{}", e.what());
    }
    _connection->ReportLost();
}

template <typename Operation> decltype(auto) SqliteStore::Guarded(Operation operation) const {
    try {
        return operation(*_connection);
    } catch (const DamagedFile& damage) {
        ReplaceDamaged(damage.what());
    }
    return operation(*_connection);
}

void SqliteStore::ReplaceDamaged(const std::string& damage) const {
    Connection::Unsaved unsaved = _connection->TakeUnsaved();
    _connection = ReplaceDamagedFile(std::move(_connection), _batched, damage);
    _connection->Resume(std::move(unsaved));
}

const std::filesystem::path& SqliteStore::Path() const {
    return _connection->Path();
}

bool SqliteStore::HasKey(std::string_view key) const {
    return Guarded([&](Connection& c) {
        return c.Lookup(key, [](const char* type, sqlite3_value*) { return type != nullptr; });
    });
}

std::optional<int> SqliteStore::GetInt(std::string_view key) const {
    return Guarded([&](Connection& c) {
        return c.Lookup(key, [&](const char* type, sqlite3_value* value) -> std::optional<int> {
            if (type == nullptr || std::strcmp(type, "int") != 0) {
                return std::nullopt;
            }
            if (sqlite3_value_type(value) == SQLITE_INTEGER) {
                sqlite3_int64 number = sqlite3_value_int64(value);
                if (number >= INT_MIN && number <= INT_MAX) {
                    return static_cast<int>(number);
                }
            }
            WarnUnexpected(Path(), key, type, value);
            return std::nullopt;
        });
    });
}

std::optional<float> SqliteStore::GetFloat(std::string_view key) const {
    return Guarded([&](Connection& c) {
        return c.Lookup(key, [&](const char* type, sqlite3_value* value) -> std::optional<float> {
            if (type == nullptr || std::strcmp(type, "float") != 0) {
                return std::nullopt;
            }
            // Tools often write whole numbers without a decimal point; those are fine as floats.
            int storage = sqlite3_value_type(value);
            if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
                double number = sqlite3_value_double(value);
                if (!(std::isfinite(number) && std::fabs(number) > FLT_MAX)) {
                    return static_cast<float>(number);
                }
            }
            WarnUnexpected(Path(), key, type, value);
            return std::nullopt;
        });
    });
}

std::optional<std::string> SqliteStore::GetString(std::string_view key) const {
    return Guarded([&](Connection& c) {
        return c.Lookup(key, [&](const char* type, sqlite3_value* value) -> std::optional<std::string> {
            if (type == nullptr || std::strcmp(type, "string") != 0) {
                return std::nullopt;
            }
            if (sqlite3_value_type(value) == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
                return text != nullptr
                           ? std::string(text, static_cast<std::size_t>(sqlite3_value_bytes(value)))
                           : std::string();
            }
            WarnUnexpected(Path(), key, type, value);
            return std::nullopt;
        });
    });
}

void SqliteStore::SetInt(std::string_view key, int value) {
    Guarded([&](Connection& c) { c.Set(key, "int", std::int64_t{value}); });
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    CheckStorable(key, value);
    // Every float is exactly a double, so the value reads back bit for bit.
    Guarded([&](Connection& c) { c.Set(key, "float", static_cast<double>(value)); });
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    Guarded([&](Connection& c) { c.Set(key, "string", std::string(value)); });
}

std::vector<std::string> SqliteStore::Keys() const {
    return Guarded([](Connection& c) { return c.Keys(); });
}

std::optional<std::string> SqliteStore::GetStoredText(std::string_view key) const {
    return Guarded([&](Connection& c) {
        return c.Lookup(key, [](const char* type, sqlite3_value* value) -> std::optional<std::string> {
            if (type == nullptr) {
                return std::nullopt;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            return std::string(text != nullptr ? text : "",
                               static_cast<std::size_t>(sqlite3_value_bytes(value)));
        });
    });
}

void SqliteStore::BeginTransaction() {
    _connection->BeginScope();
}

void SqliteStore::EndTransaction(bool keep) {
    _connection->EndScope(keep);
}

void SqliteStore::DeleteKey(std::string_view key) {
    Guarded([&](Connection& c) { c.DeleteKey(key); });
}

void SqliteStore::DeleteAll() {
    Guarded([](Connection& c) { c.DeleteAll(); });
}

void SqliteStore::Commit() {
    _connection->Commit(false, false);
}

void SqliteStore::CommitSynced() {
    _connection->Commit(true, true);
}

std::optional<std::string> SqliteStore::UnsavedCause() const {
    return _connection->UnsavedCause();
}

void SqliteStore::Flush() {
    _connection->Checkpoint();
}

bool SqliteStore::HasPendingWrites() const {
    return _connection->InTransaction();
}

void SqliteStore::SetRetryInterval(std::chrono::milliseconds interval) {
    _connection->SetRetryInterval(interval);
}

} // namespace engine
