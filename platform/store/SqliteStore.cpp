#include "platform/store/SqliteStore.h"

#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/StoreError.h"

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
constexpr int kBusyTimeoutMs = 5000;

// Outside tools read and edit this table; its layout is fixed.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
                                "CHECK (type IN ('int','float','string')), value NOT NULL)";

// SQLite creates the database file with 0644 less the umask, but gives its -wal and -shm files the mode
// of the database file; so the file is made here first, private to the player.
void CreatePrivateFile(const std::filesystem::path& path) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || fchmod(fd, 0600) != 0) {
        int error = errno;
        if (fd >= 0) {
            close(fd);
        }
        throw StoreError(
            fmt::format("{}: cannot create the store file: {}", path.string(), std::strerror(error)));
    }
    close(fd);
    // Journal files left by an older run keep their old mode otherwise.
    for (const char* suffix : {"-wal", "-shm"}) {
        chmod((path.string() + suffix).c_str(), 0600);
    }
}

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

} // namespace

class SqliteStore::Connection {
public:
    Connection(std::filesystem::path path, bool batched) : _path(std::move(path)), _batched(batched) {
        CreatePrivateFile(_path);
        sqlite3* db = nullptr;
        int opened = sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        _db.reset(db);
        if (opened != SQLITE_OK) {
            Fail("cannot open");
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // First statement to read the file: a file that is not a database fails here.
        if (std::string mode = PragmaText("PRAGMA journal_mode=WAL"); mode != "wal") {
            Log::Warning("{}: write-ahead log unavailable, using journal mode '{}'", _path.string(), mode);
        }
        // FULL syncs the log on every commit, so a commit survives a power cut; NORMAL syncs only when the
        // log is folded back, and a commit survives the process dying but maybe not the machine.
        Execute(_batched ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
        Execute(kSchema);
        _select = Prepare("SELECT type, value FROM prefs WHERE key = ?1");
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

    bool InTransaction() const { return sqlite3_get_autocommit(_db.get()) == 0; }

    void Commit() {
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
        throw StoreError(fmt::format("{}: {}: {}", _path.string(), what, reason));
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
        if (sqlite3_prepare_v3(_db.get(), sql, -1, flags, &statement, nullptr) != SQLITE_OK) {
            Fail("cannot open");
        }
        return Statement(statement);
    }

    std::filesystem::path _path;
    bool _batched;
    // Declared first so that it is closed after the statements are finalized.
    Database _db;
    Statement _select;
    Statement _upsert;
    Statement _delete;
    Statement _deleteAll;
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
    CreateDataDirectory(dataDirectory);
    _connection = std::make_unique<Connection>(dataDirectory / kFileName, commits == Commits::Batched);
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
