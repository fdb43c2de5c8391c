/*
 * Damages prefs.db on disk and checks that SqliteStore still opens, sets the damaged file aside
 * and carries over what can be read. WriteProgress makes a store file with known values at its
 * front and bulk behind them; a test then rewrites the bytes while no store is open and opens a
 * new one. SetAsideFiles finds the copy, whose bytes must equal the damaged ones. The second test
 * checks that a write-ahead log is moved along with its database.
 */
#include "platform/store/SqliteStore.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::test::LogCapture;
using engine::test::TempDirectory;

std::string ReadBytes(const fs::path& path) {
    // Binary mode on both sides keeps the bytes exact, as the set-aside copy is compared with
    // them.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Uses a connection of its own, opened without the create flag, so a missing file is an error. A
// failed ASSERT leaves this function but not its caller.
void Execute(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close_v2(db);
}

// The set-aside copies of the database itself, not of its journal files.
std::vector<fs::path> SetAsideFiles(const fs::path& directory) {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.db.corrupt-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// A store file with the player's progress and, behind it, a bulky table that other code once kept in
// the same file, so that damage to the end of the file spares the progress.
void WriteProgress(const fs::path& directory) {
    {
        // Closed at the end of the block, before Execute opens the same file.
        SqliteStore store(directory);
        store.SetString("level_number", "12");
        store.SetInt("first-run-v1.1.2", 1);
        // A float holds 42.5 exactly, so the value can later be compared with ==.
        store.SetFloat("gain_target_money", 42.5f);
    }
    // The 200 rows of 900 bytes add at least 180000 bytes behind the progress. The checkpoint
    // moves everything from the write-ahead log into prefs.db; without it, reading that one file
    // could miss the newest pages.
    Execute(directory / "prefs.db", "CREATE TABLE bulk(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                    "SELECT i + 1 FROM n WHERE i < 200) INSERT INTO bulk SELECT "
                                    "randomblob(900) FROM n; PRAGMA wal_checkpoint(TRUNCATE);");
}

TEST(StoreFileDamageTest, ADamagedFileIsSetAsideAndTheReadableValuesAreKept) {
    using Damage = std::function<std::string(const std::string&)>;
    const struct Case {
        const char* what;
        // Takes the bytes of the healthy file and returns those to write in their place.
        Damage damage;
        bool progressKept;
    } cases[] = {
        {"garbage bytes", [](const std::string& b) { return std::string(b.size(), '\x5a'); }, false},
        {"header wiped", [](const std::string& b) { return std::string(100, '\0') + b.substr(100); }, false},
        {"truncated inside the first page", [](const std::string& b) { return b.substr(0, 1000); }, false},
        {"truncated to half", [](const std::string& b) { return b.substr(0, b.size() / 2); }, true},
        {"the last pages overwritten",
         [](const std::string& b) {
             // Overwrites the last 8 * 4096 = 32768 bytes, far less than the 180000 of bulk data,
             // and keeps the file's size.
             return b.substr(0, b.size() - 8 * 4096) + std::string(8 * 4096, '\x7f');
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory directory;
        WriteProgress(directory.Path());
        const fs::path file = directory.Path() / "prefs.db";
        const std::string damaged = c.damage(ReadBytes(file));
        WriteBytes(file, damaged);

        LogCapture log;
        // An optional lets the test close the store by hand with reset() before it opens the file
        // a second time.
        std::optional<SqliteStore> store;
        ASSERT_NO_THROW(store.emplace(directory.Path())) << "a damaged file must not stop the game";

        const std::vector<fs::path> aside = SetAsideFiles(directory.Path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), damaged) << "the damaged file is kept as it was";
        EXPECT_TRUE(log.Contains(aside[0].filename().string(), LogLevel::Error)) << "the log names the copy";
        EXPECT_EQ(store->GetString("level_number").has_value(), c.progressKept);
        if (c.progressKept) {
            EXPECT_EQ(store->GetString("level_number"), "12");
            EXPECT_EQ(store->GetFloat("gain_target_money"), 42.5f);
        }
        store->SetString("level_number", "13");
        store.reset();
        EXPECT_EQ(SqliteStore(directory.Path()).GetString("level_number"), "13") << "the fresh file works";
        EXPECT_EQ(SetAsideFiles(directory.Path()).size(), 1u) << "the fresh file is not set aside again";
    }
}

TEST(StoreFileDamageTest, TheWriteAheadLogGoesAsideWithItsFile) {
    TempDirectory directory;
    const fs::path file = directory.Path() / "prefs.db";
    {
        SqliteStore store(directory.Path());
        store.SetString("level_number", "3");
    }
    WriteBytes(file, std::string(8192, '\x33'));
    // Written after the store has closed, because SQLite removes its log when the last connection
    // closes.
    WriteBytes(directory.Path() / "prefs.db-wal", "not a log");

    SqliteStore store(directory.Path());
    const std::vector<fs::path> aside = SetAsideFiles(directory.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), "not a log") << "the log keeps its file's name";
    // Nothing in the overwritten file can be read as a database, so the new store begins without
    // the old value.
    EXPECT_FALSE(store.HasKey("level_number"));
}

} // namespace
} // namespace engine
