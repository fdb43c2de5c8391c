/*
 * Damages the SQLite file behind SqliteStore byte by byte and checks that the store sets the
 * damaged file aside, carries over what can still be read and goes on with a fresh file. The
 * helpers build a store file, change its raw bytes and look into it through SQLite directly,
 * without the store. The tests then open a store on the result, or damage the file under a store
 * that is already open. A store that fills a file has to be closed before its bytes are read,
 * which is why several sit in a scope of their own.
 */
#include "platform/store/SqliteStore.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDirectory.h"

#include <filesystem>
#include <fmt/format.h>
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

// Returns an empty string when the file cannot be opened, so a missing file shows up as a mismatch
// in the comparison and not as an exception.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller's next step. Truncating matters when the new content is shorter than the old.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Returns void because ASSERT_EQ needs that. The open flags leave out creation, so a wrong path is
// an error and not a new, empty database.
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
        // The journal files of a set-aside copy share its prefix, so they are told apart by their
        // endings. Without that, one set-aside database could count as up to three.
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
        // The scope closes the store before a second connection adds the bulky table.
        SqliteStore store(directory);
        store.SetString("level_number", "12");
        store.SetInt("first-run-v1.1.2", 1);
        store.SetFloat("gain_target_money", 42.5f);
    }
    // The 200 rows of 900 random bytes come after the progress. With 4096-byte pages four rows fit
    // on a page, so they fill about fifty pages, and cutting the file in half or overwriting its
    // last eight pages hits only them. The checkpoint moves everything into the main file and
    // empties the log, so the log holds nothing that could stand in for the damaged pages.
    Execute(directory / "prefs.db", "CREATE TABLE bulk(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                    "SELECT i + 1 FROM n WHERE i < 200) INSERT INTO bulk SELECT "
                                    "randomblob(900) FROM n; PRAGMA wal_checkpoint(TRUNCATE);");
}

// The store's file after a run that saved many values: more than one page of rows, so that damage to
// one page leaves others readable. The value written last, the newest, has the highest row id.
void WriteManyValues(const fs::path& directory) {
    SqliteStore store(directory);
    for (int i = 0; i < 300; ++i) {
        // The padded names run from k000 to k299. A hundred bytes per value make the table spread
        // over several pages.
        store.SetString(fmt::format("k{:03}", i), std::string(100, static_cast<char>('a' + i % 26)));
    }
    store.SetString("level_number", "12");
}

// Returns -1 when the open, the statement or the first step fails, a value none of the queries
// here give on success.
int QueryInt(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int(statement, 0);
        }
        // The statement is finalized before its connection closes; on a failed prepare it is still
        // null, which SQLite accepts.
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return value;
}

// Works like QueryInt but gives an empty string on failure.
std::string QueryText(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string text;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // The pointer belongs to the statement, so the text is copied before the statement is
            // finalized.
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return text;
}

// A page of the table's rows between its first and its last: the middle child of the table's root
// (an interior page: its children's numbers follow the 12-byte header's cell pointers).
int MiddleLeafOfTheTable(const fs::path& file, const std::string& bytes) {
    const int pageSize = QueryInt(file, "PRAGMA page_size");
    const int root = QueryInt(file, "SELECT rootpage FROM sqlite_schema WHERE name = 'prefs'");
    // The cast keeps bytes from 0x80 up from turning negative when they are shifted together, and
    // at() throws if damaged or misread numbers point outside the file.
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes.at(at)); };
    // SQLite counts pages from 1, so page 2 begins at byte 4096 when pages are 4096 bytes long.
    const std::size_t page = static_cast<std::size_t>(root - 1) * static_cast<std::size_t>(pageSize);
    EXPECT_EQ(byte(page), 0x05) << "the table's root is an interior page";
    // The count of cells is a big-endian pair of bytes, as are the cell pointers below.
    const std::size_t cells = byte(page + 3) << 8 | byte(page + 4);
    EXPECT_GE(cells, 2u);
    // With 8 cells this takes pointer 4, at byte 12 + 8 = 20 of the page. Two cells or more give
    // index 1 or higher, which is never the first child; the last child is not among the cells,
    // since the page's header holds it.
    const std::size_t cellPointer = page + 12 + 2 * (cells / 2);
    const std::size_t cell = page + (byte(cellPointer) << 8 | byte(cellPointer + 1));
    // An interior cell begins with the page number of its child, four bytes with the highest
    // first.
    return static_cast<int>(byte(cell) << 24 | byte(cell + 1) << 16 | byte(cell + 2) << 8 | byte(cell + 3));
}

// Needs the file on disk to be still intact, because the page size is asked from it. The bytes
// come in as a copy, so the caller's stay as they were.
std::string WithPageOverwritten(std::string bytes, const fs::path& file, int page) {
    const std::size_t pageSize = static_cast<std::size_t>(QueryInt(file, "PRAGMA page_size"));
    // Replaces the page with the same number of bytes, so all later pages keep their place.
    bytes.replace(static_cast<std::size_t>(page - 1) * pageSize, pageSize, std::string(pageSize, '\xff'));
    return bytes;
}

// The first three damages ruin the first page, without which nothing can be read. The other two
// hit the bulky table, so the progress must survive.
TEST(StoreFileDamageTest, ADamagedFileIsSetAsideAndTheReadableValuesAreKept) {
    using Damage = std::function<std::string(const std::string&)>;
    const struct Case {
        const char* what;
        Damage damage;
        bool progressKept;
    } cases[] = {
        {"garbage bytes", [](const std::string& b) { return std::string(b.size(), '\x5a'); }, false},
        {"header wiped", [](const std::string& b) { return std::string(100, '\0') + b.substr(100); }, false},
        {"truncated inside the first page", [](const std::string& b) { return b.substr(0, 1000); }, false},
        {"truncated to half", [](const std::string& b) { return b.substr(0, b.size() / 2); }, true},
        {"the last pages overwritten",
         [](const std::string& b) {
             // Assumes pages of 4096 bytes: the last eight are overwritten and the file keeps its
             // length.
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

        // Has to exist before the store opens, since the message is logged during the open.
        LogCapture log;
        // An optional lets the construction stand inside the assertion, and lets the store be
        // closed further down before the directory is opened again.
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
        // A new value, so that reading 13 after reopening proves the write went to the fresh file
        // and was not merely recovered.
        store->SetString("level_number", "13");
        store.reset();
        EXPECT_EQ(SqliteStore(directory.Path()).GetString("level_number"), "13") << "the fresh file works";
        EXPECT_EQ(SetAsideFiles(directory.Path()).size(), 1u) << "the fresh file is not set aside again";
    }
}

TEST(StoreFileDamageTest, ValuesBehindADamagedPageInTheMiddleAreReadFromTheBack) {
    TempDirectory directory;
    WriteManyValues(directory.Path());
    const fs::path file = directory.Path() / "prefs.db";
    const std::string bytes = ReadBytes(file);
    // The page number and size are worked out before WriteBytes touches the file, while SQLite can
    // still read it.
    WriteBytes(file, WithPageOverwritten(bytes, file, MiddleLeafOfTheTable(file, bytes)));

    SqliteStore store(directory.Path());
    ASSERT_EQ(SetAsideFiles(directory.Path()).size(), 1u);
    EXPECT_TRUE(store.GetString("k000")) << "read from the front";
    EXPECT_EQ(store.GetString("level_number"), "12") << "the newest value, read from the back";
    // 300 numbered keys and level_number make 301. A 4096-byte page holds at most 40 values of 100
    // bytes, so losing one page leaves well over 200.
    EXPECT_LT(store.Keys().size(), 301u) << "the damaged page's values are gone";
    EXPECT_GT(store.Keys().size(), 200u);
}

// quick_check passes such a file: it does not compare an index with its table.
TEST(StoreFileDamageTest, AnIndexThatNoLongerMatchesItsTableIsFoundAtOpen) {
    TempDirectory directory;
    {
        SqliteStore store(directory.Path());
        store.SetString("gain_target_money", "40");
        store.SetString("level_index", "7");
        store.SetString("upgrade-data", "{}");
    }
    const fs::path file = directory.Path() / "prefs.db";
    const int pageSize = QueryInt(file, "PRAGMA page_size");
    // The index SQLite made by itself for the table's unique key.
    const int index = QueryInt(file, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'");
    std::string bytes = ReadBytes(file);
    // The search starts at the index's page, because the same key also stands in the table's own
    // rows.
    const std::size_t at = bytes.find("level_index", static_cast<std::size_t>(index - 1) * pageSize);
    ASSERT_LT(at, static_cast<std::size_t>(index) * pageSize) << "the key is in the index's page";
    // Byte 10 is the last letter of the key. The changed key still sorts between gain_target_money
    // and upgrade-data.
    bytes[at + 10] = 'w'; // "level_indew": still in order, so the page itself looks sound
    WriteBytes(file, bytes);
    // Confirms the premise of the test: the quicker check sees nothing wrong with this file.
    ASSERT_EQ(QueryText(file, "PRAGMA quick_check"), "ok");

    SqliteStore store(directory.Path());
    EXPECT_EQ(SetAsideFiles(directory.Path()).size(), 1u);
    // The row itself is whole; only a search through the index would miss it, so the value has to
    // be recovered from the table.
    EXPECT_EQ(store.GetString("level_index"), "7") << "the game would start over at the first level";
    EXPECT_EQ(store.GetString("upgrade-data"), "{}");
}

// The damage here appears after a successful open, so it is a read in the middle of play that has
// to trigger the recovery.
TEST(StoreFileDamageTest, DamageFoundInPlayIsSetAsideAndPlayGoesOnWithEveryWrite) {
    TempDirectory directory;
    WriteManyValues(directory.Path());
    const fs::path file = directory.Path() / "prefs.db";
    Execute(file, "CREATE TABLE side(x)");
    SqliteStore game(directory.Path(), SqliteStore::Commits::Batched);
    // Shows that the file was sound when the game opened it.
    ASSERT_TRUE(game.GetString("k000"));

    const std::string bytes = ReadBytes(file);
    WriteBytes(file, WithPageOverwritten(bytes, file, MiddleLeafOfTheTable(file, bytes)));
    // Another process's commit makes the game read the file again instead of the pages it holds.
    Execute(file, "INSERT INTO side VALUES(1)");
    // Not committed yet, as the store works in batches. It exists nowhere in the damaged file, so
    // the recovery has to carry it over separately.
    game.SetString("level_number", "13");

    LogCapture log;
    int readable = 0;
    for (int i = 0; i < 300; ++i) {
        // One of these meets the damaged page.
        ASSERT_NO_THROW(readable += game.GetString(fmt::format("k{:03}", i)).has_value() ? 1 : 0) << i;
    }
    const std::vector<fs::path> aside = SetAsideFiles(directory.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(log.Contains(aside[0].filename().string(), LogLevel::Error));
    EXPECT_GT(readable, 200);
    // Fewer than 300 proves that the loop really met the damaged page; otherwise the test could
    // pass without any recovery.
    EXPECT_LT(readable, 300);
    EXPECT_EQ(game.GetString("level_number"), "13") << "the write not yet committed is kept";
    EXPECT_TRUE(game.GetString("k000"));
    game.Commit();
    // A second store reads the file while the game's is still open, so it sees only what Commit
    // has written.
    EXPECT_EQ(SqliteStore(directory.Path()).GetString("level_number"), "13");
}

TEST(StoreFileDamageTest, TheWriteAheadLogGoesAsideWithItsFile) {
    TempDirectory directory;
    const fs::path file = directory.Path() / "prefs.db";
    {
        SqliteStore store(directory.Path());
        store.SetString("level_number", "3");
    }
    // Neither file has any valid SQLite content, so there is nothing to recover and the store has
    // to start empty.
    WriteBytes(file, std::string(8192, '\x33'));
    WriteBytes(directory.Path() / "prefs.db-wal", "not a log");

    SqliteStore store(directory.Path());
    const std::vector<fs::path> aside = SetAsideFiles(directory.Path());
    ASSERT_EQ(aside.size(), 1u);
    // SQLite finds a log by adding -wal to the database's name, so the pair stays together only if
    // both get the same new name.
    EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), "not a log") << "the log keeps its file's name";
    EXPECT_FALSE(store.HasKey("level_number"));
}

} // namespace
} // namespace engine
