#include "platform/store/SqliteStore.h"

#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/StoreError.h"
#include "platform/store/StoreFiles.h"
#include "platform/store/StoreRecovery.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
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

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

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
        // Damage deeper in the file would otherwise surface at some later read, in the middle of play.
        if (std::string check = PragmaText("PRAGMA quick_check(1)"); check != "ok") {
            throw DamagedFile(fmt::format("{}: {}", _path.string(), check));
        }
        Execute(kSchema);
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

    template <typename Bind> void Write(std::string_view key, const char* type, Bind bind) {
        BeginBatch();
        ResetOnExit reset(_upsert.get());
        BindText(_upsert.get(), 1, key);
        sqlite3_bind_text(_upsert.get(), 2, type, -1, SQLITE_STATIC);
        bind(_upsert.get(), 3);
        Step(_upsert.get(), fmt::format("cannot write '{}'", key));
    }

    void DeleteKey(std::string_view key) {
        BeginBatch();
        ResetOnExit reset(_delete.get());
        BindText(_delete.get(), 1, key);
        Step(_delete.get(), fmt::format("cannot delete '{}'", key));
    }

    void DeleteAll() {
        BeginBatch();
        ResetOnExit reset(_deleteAll.get());
        Step(_deleteAll.get(), "cannot delete all keys");
    }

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
            Write(row.key, row.type.c_str(), [&](sqlite3_stmt* s, int index) {
                if (const auto* number = std::get_if<std::int64_t>(&row.value)) {
                    sqlite3_bind_int64(s, index, *number);
                } else if (const auto* real = std::get_if<double>(&row.value)) {
                    sqlite3_bind_double(s, index, *real);
                } else {
                    BindText(s, index, std::get<std::string>(row.value));
                }
            });
        }
        EndScope(true);
        Commit();
    }

    bool InTransaction() const { return sqlite3_get_autocommit(_db.get()) == 0; }

    // A savepoint inside the write transaction, so that dropping a scope keeps the frame's other writes.
    void BeginScope() {
        if (!InTransaction() &&
            sqlite3_exec(_db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fail("cannot begin a write");
        }
        if (sqlite3_exec(_db.get(), "SAVEPOINT together", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fail("cannot begin a write");
        }
        ++_scopes;
    }

    void EndScope(bool keep) {
        if (_scopes == 0) {
            return;
        }
        --_scopes;
        if (!keep) {
            sqlite3_exec(_db.get(), "ROLLBACK TO together", nullptr, nullptr, nullptr);
        }
        if (sqlite3_exec(_db.get(), "RELEASE together", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fail("cannot end a write");
        }
        if (_scopes == 0 && (!_batched || _commitWaiting)) {
            _commitWaiting = false;
            Commit();
        }
    }

    void Commit() {
        if (_scopes > 0) {
            // Half of a change that belongs together must not reach the disk; the scope commits at its end.
            _commitWaiting = true;
            return;
        }
        if (!InTransaction()) {
            return;
        }
        if (sqlite3_exec(_db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::string reason = sqlite3_errmsg(_db.get());
            // A commit that failed may leave the transaction open; the next batch starts clean.
            if (InTransaction()) {
                sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            }
            throw StoreError(fmt::format("{}: cannot commit: {}", _path.string(), reason));
        }
    }

    void Checkpoint() {
        Commit();
        if (sqlite3_wal_checkpoint_v2(_db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
            SQLITE_OK) {
            Fail("cannot flush");
        }
    }

private:
    // Taking the write lock here, not at the first write inside the transaction, lets the busy timeout
    // wait for another process's writer instead of failing the batch half way.
    void BeginBatch() {
        if (_batched && !InTransaction() &&
            sqlite3_exec(_db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fail("cannot begin a write");
        }
    }

    [[noreturn]] void Fail(std::string_view what) const {
        std::string reason = _db ? sqlite3_errmsg(_db.get()) : "out of memory";
        std::string message = fmt::format("{}: {}: {}", _path.string(), what, reason);
        if (_db && IsDamage(sqlite3_extended_errcode(_db.get()))) {
            throw DamagedFile(message);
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
    int _scopes = 0;
    bool _commitWaiting = false;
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

SqliteStore::SqliteStore(const std::filesystem::path& dataDirectory, Commits commits) {
    const std::filesystem::path directory = CreateDataDirectory(dataDirectory);
    const std::filesystem::path file = directory / kFileName;
    const bool batched = commits == Commits::Batched;
    StoreFiles::PreparePrivate(file);
    auto connection = std::make_unique<Connection>(file, batched);
    try {
        connection->Setup();
    } catch (const DamagedFile& damage) {
        // A damaged file would stop every start: it goes aside, and what it still holds comes along.
        // It moves while still open: closing first would let SQLite delete the log that belongs to it.
        const std::filesystem::path aside = StoreFiles::SetAside(file);
        connection.reset();
        const std::vector<StoreRecovery::Row> rows =
            StoreRecovery::ReadableRows(aside, directory / kRecoveryCopyName);
        StoreFiles::PreparePrivate(file);
        connection = std::make_unique<Connection>(file, batched);
        connection->Setup();
        connection->Restore(rows);
        Log::Error("{}: the store is damaged ({}); it is kept as {} and play goes on with the {} values "
                   "still readable in it",
                   file.string(), damage.what(), aside.string(), rows.size());
    }
    _connection = std::move(connection);
}

SqliteStore::~SqliteStore() {
    try {
        _connection->Commit();
    } catch (const StoreError& e) {
        Log::Error("{}", e.what());
    }
}

const std::filesystem::path& SqliteStore::Path() const {
    return _connection->Path();
}

bool SqliteStore::HasKey(std::string_view key) const {
    return _connection->Lookup(key, [](const char* type, sqlite3_value*) { return type != nullptr; });
}

std::optional<int> SqliteStore::GetInt(std::string_view key) const {
    return _connection->Lookup(key, [&](const char* type, sqlite3_value* value) -> std::optional<int> {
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
}

std::optional<float> SqliteStore::GetFloat(std::string_view key) const {
    return _connection->Lookup(key, [&](const char* type, sqlite3_value* value) -> std::optional<float> {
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
}

std::optional<std::string> SqliteStore::GetString(std::string_view key) const {
    return _connection->Lookup(
        key, [&](const char* type, sqlite3_value* value) -> std::optional<std::string> {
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
}

void SqliteStore::SetInt(std::string_view key, int value) {
    _connection->Write(key, "int", [&](sqlite3_stmt* s, int index) { sqlite3_bind_int(s, index, value); });
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    CheckStorable(key, value);
    // Every float is exactly a double, so the value reads back bit for bit.
    _connection->Write(key, "float", [&](sqlite3_stmt* s, int index) {
        sqlite3_bind_double(s, index, static_cast<double>(value));
    });
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    _connection->Write(key, "string", [&](sqlite3_stmt* s, int index) { BindText(s, index, value); });
}

std::vector<std::string> SqliteStore::Keys() const {
    return _connection->Keys();
}

std::optional<std::string> SqliteStore::GetStoredText(std::string_view key) const {
    return _connection->Lookup(key, [](const char* type, sqlite3_value* value) -> std::optional<std::string> {
        if (type == nullptr) {
            return std::nullopt;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return std::string(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(value)));
    });
}

void SqliteStore::BeginTransaction() {
    _connection->BeginScope();
}

void SqliteStore::EndTransaction(bool keep) {
    _connection->EndScope(keep);
}

void SqliteStore::DeleteKey(std::string_view key) {
    _connection->DeleteKey(key);
}

void SqliteStore::DeleteAll() {
    _connection->DeleteAll();
}

void SqliteStore::Commit() {
    _connection->Commit();
}

void SqliteStore::Flush() {
    _connection->Checkpoint();
}

bool SqliteStore::HasPendingWrites() const {
    return _connection->InTransaction();
}

} // namespace engine
