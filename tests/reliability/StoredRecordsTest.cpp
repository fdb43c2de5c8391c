/*
 * Starts the upgrade scene on a real SQLite store that holds mistyped, clashing or out-of-range
 * records, then checks the money or levels in play and the text left in the store. Each case
 * resets the engine, empties the store, plants one record and only then calls Build, so that the
 * load meets just that record. Row plants it through a second database connection where the type
 * must be wrong; the other tests go through the store itself.
 */
#include "framework/data/DataManager.h"
#include "platform/core/SceneManager.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/economy/UpgradeFixture.h"
#include "tests/support/TempDirectory.h"

#include <climits>
#include <functional>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <string>

namespace reliability_test {
namespace {

using engine::test::LogCapture;
using engine::test::TempDirectory;
using Keystone::Scripts::Data::Management::DataManager;

// Levels go in by position, and slotId changes the id of the first record alone: Upgrades(4, 6, 5,
// 1) gives ids 1, 1, 2 with levels 4, 6, 5. The JSON library sorts object keys and dump() adds no
// spaces, which matters where the result is compared with stored text character by character.
std::string Upgrades(int slot, int speed, int income, int slotId = 0) {
    return nlohmann::json{{"DataKey", "upgrade-data"},
                          {"data",
                           {{{"dataId", slotId}, {"level", slot}, {"moneyLevel", 0}},
                            {{"dataId", 1}, {"level", speed}, {"moneyLevel", 0}},
                            {{"dataId", 2}, {"level", income}, {"moneyLevel", 0}}}}}
        .dump();
}

// The initial value and the current money differ, so finding 542 shows that the stored amount was
// taken.
const std::string kMoney542 =
    R"({"DataKey":"currency_data","data":[{"initialValue":10,"currentMoney":542}]})";

// The upgrade scene over a real store file, so rows can be given any type, as another tool could.
class StoredRecordsTest : public economy_test::UpgradeFixture {
protected:
    StoredRecordsTest() {
        engine::DeviceStore::Install(std::make_unique<engine::SqliteStore>(_directory.Path()));
    }

    // Writes past the store's own setters, so the type column can say int while the value is a
    // JSON object. The file is opened without the create flag, so prefs.db must exist already. A
    // failed open leaves Row through ASSERT_EQ but does not stop the calling test.
    void Row(const std::string& key, const char* type, const std::string& value) {
        sqlite3* db = nullptr;
        ASSERT_EQ(
            sqlite3_open_v2((_directory.Path() / "prefs.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1,
                           &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, type, -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 3, value.c_str(), -1, SQLITE_TRANSIENT);
        // If the prepare failed, statement is null and stepping it does not return SQLITE_DONE, so
        // this check reports that failure as well.
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
        sqlite3_close_v2(db);
    }

    engine::KeyValueStore& store() { return engine::DeviceStore::Get(); }

    TempDirectory _directory;
};

TEST_F(StoredRecordsTest, ARecordInARowOfTheWrongTypeIsReadByItsTextAndKept) {
    const struct Case {
        const char* what;
        const char* key;
        const char* type;
        std::string text;
        std::function<void()> check;
    } cases[] = {
        {"money in an integer row", "currency_data", "int", kMoney542,
         [this] { EXPECT_FLOAT_EQ(currency->Money(), 542.f); }},
        {"upgrades in a float row", "upgrade-data", "float", Upgrades(3, 4, 5),
         [this] { EXPECT_EQ(Record(kSpeedId).level, 4); }},
        {"a level number as text in an integer row", "level_number", "int", "7",
         [] { EXPECT_EQ(DataManager::Get<int>("level_number"), 7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::test::ResetEngine();
        engine::SceneManager::CreateActiveScene("Game", 1);
        store().DeleteAll();
        Row(c.key, c.type, c.text);
        LogCapture log;
        roots.clear();
        Build({}, 10.f);

        c.check();
        EXPECT_EQ(store().GetString(std::string(c.key) + ".corrupt"), c.text) << "the text is kept aside";
        EXPECT_TRUE(log.Contains(c.key, engine::LogLevel::Error));
        EXPECT_EQ(DataManager::Get<std::string>(c.key), c.text) << "the row holds its text again";
    }
}

// Distinct ids decide which record is which: the last case stores ids 2, 0, 1 with levels 5, 4, 6
// and must load as slot 4, speed 6, income 5. When an id appears twice, the levels expected are
// those in file order, and the text is copied to the .corrupt key.
TEST_F(StoredRecordsTest, UpgradeRecordsWhoseIdsClashAreKeptAsideNotFatal) {
    const struct Case {
        const char* what;
        std::string stored;
        int slot, speed, income; // levels after loading
        bool setAside;
    } cases[] = {
        {"the speed id twice", Upgrades(4, 6, 5, 1), 4, 6, 5, true},
        {"the income id twice", Upgrades(4, 6, 5, 2), 4, 6, 5, true},
        {"the records in another order",
         R"({"DataKey":"upgrade-data","data":[{"dataId":2,"level":5},{"dataId":0,"level":4},{"dataId":1,"level":6}]})",
         4, 6, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::test::ResetEngine();
        engine::SceneManager::CreateActiveScene("Game", 1);
        store().DeleteAll();
        store().SetString("upgrade-data", c.stored);
        roots.clear();
        ASSERT_NO_THROW(Build({}, 10.f));

        EXPECT_EQ(Record(kSlotId).level, c.slot);
        EXPECT_EQ(Record(kSpeedId).level, c.speed);
        EXPECT_EQ(Record(kIncomeId).level, c.income);
        // A missing copy compares unequal to the text, which is the false the reordered case
        // expects.
        EXPECT_EQ(store().GetString("upgrade-data.corrupt") == c.stored, c.setAside);
    }
}

TEST_F(StoredRecordsTest, StoredLevelsAreBroughtIntoTheRangePlayCanReach) {
    // The fixture's machine has 4 slots and its slot prices end at level 10; income stops at 9, speed at
    // 171 (its machine's fastest).
    const struct Case {
        const char* what;
        int slot, speed, income;
        int expectedSlot, expectedSpeed, expectedIncome;
    } cases[] = {
        {"slot level at the integer limit", INT_MAX, 1, 1, 10, 1, 1},
        {"income past its cap", 2, 1, 1000, 2, 1, 9},
        {"speed past the machine's fastest", 2, 100000, 3, 2, 171, 3},
        {"speed at the integer limit", 2, INT_MAX, 3, 2, 171, 3},
        {"speed at the machine's fastest", 2, 171, 3, 2, 171, 3},
        {"levels in range stay", 3, 5, 8, 3, 5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::test::ResetEngine();
        engine::SceneManager::CreateActiveScene("Game", 1);
        store().DeleteAll();
        store().SetString("upgrade-data", Upgrades(c.slot, c.speed, c.income));
        roots.clear();
        Build({}, 10.f);

        EXPECT_EQ(Record(kSlotId).level, c.expectedSlot);
        EXPECT_EQ(Record(kSpeedId).level, c.expectedSpeed);
        EXPECT_EQ(Record(kIncomeId).level, c.expectedIncome);
        // The level can go on past the number of slots: level 10 still unlocks 4, level 2 unlocks
        // 2.
        EXPECT_EQ(UnlockedSlots(), std::min(4, c.expectedSlot));
        EXPECT_EQ(store().GetString("upgrade-data"), Upgrades(c.expectedSlot, c.expectedSpeed, c.expectedIncome))
            << "the store holds the levels played";
    }
}

} // namespace
} // namespace reliability_test
