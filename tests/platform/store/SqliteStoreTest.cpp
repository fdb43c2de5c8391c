/*
 * Exercises a key-value store kept in one SQLite file, checking values through the store itself
 * and checking the table, journal mode and file permissions from outside it. The fixture gives
 * each test its own temporary directory, and the store is opened on a data folder inside it. Inner
 * scopes matter: leaving one closes a store, which commits what is pending before the next
 * connection looks. A raw connection reads or alters the same file behind the store's back, so it
 * can only be opened once a store has created the database.
 */
#include "platform/store/SqliteStore.h"

#include "platform/core/Log.h"
#include "platform/store/StoreError.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <vector>
#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

using engine::test::TempDirectory;

using testing::HasSubstr;


// A second connection, the way an outside tool sees the file.
class RawDatabase {
public:
    // SQLITE_OPEN_READWRITE without the create flag makes the open fail on a missing file, so a
    // wrong path throws instead of giving an empty database.
    explicit RawDatabase(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(_db));
        }
    }
    ~RawDatabase() { sqlite3_close_v2(_db); }

    // ASSERT_EQ returns from Execute alone; the calling test carries on with the failure recorded.
    void Execute(const char* sql) {
        ASSERT_EQ(sqlite3_exec(_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

    // Every row of the query, columns joined with '|'.
    std::vector<std::string> Rows(const char* sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr), SQLITE_OK) << sql;
        // If the prepare failed, statement is still null and sqlite3_step returns an error code,
        // so the loop is skipped and the result is empty.
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const unsigned char* text = sqlite3_column_text(statement, column);
                if (column > 0) {
                    row += '|';
                }
                // SQLite returns a null pointer for an SQL NULL, which must not be appended to a
                // string. The text is copied here because the next step invalidates the pointer.
                row += text != nullptr ? reinterpret_cast<const char*>(text) : "NULL";
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* _db = nullptr;
};

// Keeps the permission bits and drops the file type: a regular file with st_mode 0100600 gives
// 0600. If stat fails, the zeroed struct yields 0 and the expectation names the path.
unsigned Mode(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// The umask belongs to the whole process, so it is put back on scope exit, even when an assertion
// leaves the test early.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : _previous(umask(mask)) {}
    ~ScopedUmask() { umask(_previous); }

private:
    mode_t _previous;
};

// The members depend on each other in declaration order: the directory must exist before the two
// paths are built from it.
class SqliteStoreTest : public testing::Test {
protected:
    TempDirectory _directory;
    std::filesystem::path _dataDir = _directory.Path() / "data";
    std::filesystem::path _file = _dataDir / "prefs.db";
};

// 0.3f has no exact binary form, so comparing with EXPECT_EQ requires the float to come back bit
// for bit.
TEST_F(SqliteStoreTest, ValuesSurviveReopening) {
    {
        SqliteStore store(_dataDir);
        store.SetInt("level", 12);
        store.SetFloat("volume", 0.3f);
        store.SetString("record", "{\"coins\":5}");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    SqliteStore store(_dataDir);
    EXPECT_EQ(store.Path(), _file);
    EXPECT_EQ(store.GetInt("level"), 12);
    EXPECT_EQ(store.GetFloat("volume"), 0.3f);
    EXPECT_EQ(store.GetString("record"), "{\"coins\":5}");
    EXPECT_FALSE(store.HasKey("gone"));
}

// Both stores stay open and write in turn, so a value cached by either one would show up as a
// stale read.
TEST_F(SqliteStoreTest, AnotherConnectionSeesEachWrite) {
    SqliteStore game(_dataDir);
    SqliteStore tool(_dataDir);
    game.SetInt("money", 10);
    EXPECT_EQ(tool.GetInt("money"), 10);
    tool.SetInt("money", 20);
    EXPECT_EQ(game.GetInt("money"), 20);
}

TEST_F(SqliteStoreTest, BatchedWritesShowOutsideOnlyOnceCommitted) {
    SqliteStore game(_dataDir, SqliteStore::Commits::Batched);
    SqliteStore tool(_dataDir);
    game.SetInt("money", 10);
    game.SetString("record", "{}");
    game.SetInt("gone", 1);
    // Written and deleted within one batch, so the commit must leave no trace of the key.
    game.DeleteKey("gone");
    EXPECT_TRUE(game.HasPendingWrites());
    EXPECT_EQ(game.GetInt("money"), 10) << "the game reads its own uncommitted writes";
    EXPECT_FALSE(tool.HasKey("money"));

    game.Commit();
    EXPECT_FALSE(game.HasPendingWrites());
    EXPECT_EQ(tool.GetInt("money"), 10);
    EXPECT_EQ(tool.GetString("record"), "{}");
    EXPECT_FALSE(tool.HasKey("gone"));
    game.Commit(); // nothing pending: nothing to do
    // WAL mode is recorded in the database file, so a fresh connection reports it too.
    RawDatabase raw(_file);
    EXPECT_THAT(raw.Rows("PRAGMA journal_mode"), testing::ElementsAre("wal"));
}

TEST_F(SqliteStoreTest, ClosingCommitsWhatIsPending) {
    {
        SqliteStore game(_dataDir, SqliteStore::Commits::Batched);
        game.SetInt("level", 3);
        game.Commit();
        // Written after the explicit commit: reading 3 later would mean that closing dropped the
        // pending batch.
        game.SetInt("level", 4);
        game.SetFloat("volume", 0.25f);
    }
    SqliteStore store(_dataDir);
    EXPECT_EQ(store.GetInt("level"), 4);
    EXPECT_EQ(store.GetFloat("volume"), 0.25f);
}

TEST_F(SqliteStoreTest, FileLayoutIsTheOneOutsideToolsRead) {
    {
        SqliteStore store(_dataDir);
        store.SetInt("a", -3);
        store.SetFloat("b", 0.5f);
        store.SetString("c", "text");
    }
    RawDatabase raw(_file);
    // sqlite_master keeps the text of the CREATE statement, so even a change of spacing in the
    // schema fails here.
    EXPECT_THAT(
        raw.Rows("SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
        testing::ElementsAre("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
                             "('int','float','string')), value NOT NULL)"));
    // The value column declares no type, so SQLite applies no conversion and typeof shows the
    // storage class the store wrote.
    EXPECT_THAT(raw.Rows("SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
                testing::ElementsAre("a|int|integer|-3", "b|float|real|0.5", "c|string|text|text"));
    EXPECT_THAT(raw.Rows("PRAGMA journal_mode"), testing::ElementsAre("wal"));
}

TEST_F(SqliteStoreTest, ValuesEditedWithAnUnexpectedStorageReadAsAbsent) {
    // An empty optional means the getter must report the key as absent.
    struct Case {
        const char* insert;
        std::optional<int> asInt;
        std::optional<float> asFloat;
        std::optional<std::string> asString;
        bool warns;
    };
    // 3000000000 exceeds the int maximum of 2147483647, and 1e300 exceeds the float maximum of
    // about 3.4e38. The float row holding 7 is stored as an integer, yet it converts cleanly and
    // is accepted without a warning.
    const Case cases[] = {
        {"INSERT INTO prefs VALUES('k', 'int', 'twelve')", {}, {}, {}, true},
        {"INSERT INTO prefs VALUES('k', 'int', 2.5)", {}, {}, {}, true},
        {"INSERT INTO prefs VALUES('k', 'int', 3000000000)", {}, {}, {}, true},
        {"INSERT INTO prefs VALUES('k', 'float', 'fast')", {}, {}, {}, true},
        {"INSERT INTO prefs VALUES('k', 'float', 1e300)", {}, {}, {}, true},
        {"INSERT INTO prefs VALUES('k', 'float', 7)", {}, 7.f, {}, false},
        {"INSERT INTO prefs VALUES('k', 'string', 42)", {}, {}, {}, true},
        {"INSERT INTO prefs VALUES('k', 'string', X'00FF')", {}, {}, {}, true},
    };
    SqliteStore store(_dataDir);
    RawDatabase raw(_file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.insert);
        // The key is the primary key, so the previous row must go before 'k' can be inserted
        // again.
        raw.Execute("DELETE FROM prefs");
        raw.Execute(c.insert);
        std::vector<std::string> warnings;
        // The sink refers to the local warnings vector, so the previous sink has to be restored
        // before this iteration ends.
        Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) {
                warnings.emplace_back(line);
            }
        });
        // The row still counts as present even where no getter can read its value.
        EXPECT_TRUE(store.HasKey("k"));
        EXPECT_EQ(store.GetInt("k"), c.asInt);
        EXPECT_EQ(store.GetFloat("k"), c.asFloat);
        EXPECT_EQ(store.GetString("k"), c.asString);
        Log::SetSink(std::move(previous));
        if (c.warns) {
            // Three getters ran but only one warning is expected: asking for a type other than the
            // one in the type column is silent.
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_THAT(warnings[0], HasSubstr("key 'k'"));
            EXPECT_THAT(warnings[0], HasSubstr(_file.string()));
        } else {
            EXPECT_THAT(warnings, testing::IsEmpty());
        }
    }
}

TEST_F(SqliteStoreTest, FilesArePrivateEvenUnderAPermissiveUmask) {
    ScopedUmask permissive(0);
    {
        SqliteStore store(_dataDir);
        store.SetInt("coins", 1);
        // The -wal and -shm files are checked while the store is open, because SQLite normally
        // removes them when the last connection closes.
        EXPECT_EQ(Mode(_file), 0600u);
        EXPECT_EQ(Mode(_file.string() + "-wal"), 0600u);
        EXPECT_EQ(Mode(_file.string() + "-shm"), 0600u);
    }
    // A file loosened by someone else is tightened again on the next open.
    std::filesystem::permissions(_file, std::filesystem::perms::all);
    SqliteStore store(_dataDir);
    EXPECT_EQ(Mode(_file), 0600u);
}

TEST_F(SqliteStoreTest, FlushLeavesTheMainFileComplete) {
    SqliteStore store(_dataDir);
    store.SetString("record", "{\"level\":3}");
    // In WAL mode a committed value may still be only in the log. The store stays open during the
    // copy, so closing it cannot be what moved the value into the main file.
    store.Flush();
    // Backups that copy prefs.db alone, without its log, must hold every value.
    std::filesystem::path copyDir = _directory.Path() / "copy";
    std::filesystem::create_directories(copyDir);
    std::filesystem::copy_file(_file, copyDir / "prefs.db");
    EXPECT_EQ(SqliteStore(copyDir).GetString("record"), "{\"level\":3}");
}

} // namespace
} // namespace engine
