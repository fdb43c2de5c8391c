/*
 * Tests how the data controller turns configured records and stored JSON into the live records the
 * game works on. With nothing stored, the configured records are saved and copied; with readable
 * text, stored records are taken by position. Where a stored record is missing or unusable, the
 * configured one fills its place, the original text is kept under the key with ".corrupt" added,
 * and the repaired collection is saved. Tests that load twice destroy the first controller and
 * step a frame before building the second, because two in one scene throw.
 */
#include "framework/data/DataController.h"
#include "framework/data/DataManager.h"
#include "tests/framework/FrameworkFixture.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Keystone::Scripts::Data::Management {
namespace {

using DataModel::CurrencyData;
using Storage::TutorialData;
using Storage::UpgradeData;

// The records as a designer set them up in the scene.
struct ConfiguredRecords {
    // Shared pointers, so the controller is handed these very objects and a test can tell by
    // comparing pointers whether it went on to work on copies.
    std::shared_ptr<CurrencyData> money = std::make_shared<CurrencyData>();
    std::vector<std::shared_ptr<UpgradeData>> upgrades;
    std::vector<std::shared_ptr<TutorialData>> tutorials;

    ConfiguredRecords() {
        money->name = "PlayerMoney";
        money->id = "money";
        money->initialValue = 150.f;
        money->currentMoney = 7.f; // left over in the asset; a new player starts from initialValue
        const char* upgradeNames[] = {"SpeedUpgrade", "IncomeUpgrade", "SlotUpgrade"};
        for (int i = 0; i < 3; ++i) {
            auto upgrade = std::make_shared<UpgradeData>();
            upgrade->name = upgradeNames[i];
            upgrade->id = "upgrade";
            // Ids run 0, 1, 2 and levels 1, 2, 3. Because the levels differ, a test can see which
            // position fell back to its configured record.
            upgrade->dataId = i;
            upgrade->level = i + 1;
            upgrade->moneyLevel = 1;
            upgrades.push_back(upgrade);
        }
        for (int i = 0; i < 2; ++i) {
            auto tutorial = std::make_shared<TutorialData>();
            tutorial->name = i == 0 ? "TapTutorial" : "SwerveTutorial";
            tutorial->tutorialId = i;
            tutorials.push_back(tutorial);
        }
    }
};

class DataControllerTest : public framework_test::FrameworkFixture {
protected:
    // The controller has already loaded when this returns, since it wakes at the end of the build;
    // no step is needed. The scene owns it, so the reference ends with its object.
    DataController& CreateController(const ConfiguredRecords& records,
                                     const std::string& name = "DataController") {
        DataController* controller = nullptr;
        Build(name, [&](engine::GameObject& object) {
            controller = &object.AddComponent<DataController>();
            controller->currencyDataWrapper.data = {records.money};
            controller->upgradeDataWrapper.data = {records.upgrades.begin(), records.upgrades.end()};
            controller->tutorialDataWrapper.data = {records.tutorials.begin(), records.tutorials.end()};
        });
        return *controller;
    }

    // Call it once the controller has saved under this key. Without a stored text there is nothing
    // to dereference.
    nlohmann::json Stored(const std::string& key) { return nlohmann::json::parse(*store().GetString(key)); }

    // Lists the levels in the order of the collection, so one comparison checks both the values
    // and the positions.
    static std::vector<int> Levels(const DataController& controller) {
        std::vector<int> levels;
        for (const auto& upgrade : controller.upgradeDataWrapper.data) {
            levels.push_back(upgrade->level);
        }
        return levels;
    }

    ConfiguredRecords configured;
};

TEST_F(DataControllerTest, FirstStartStoresTheConfiguredRecordsAndWorksOnCopies) {
    DataController& controller = CreateController(configured);

    const nlohmann::json money = Stored("currency_data");
    EXPECT_EQ(money["DataKey"], "currency_data");
    ASSERT_EQ(money["data"].size(), 1u);
    // The stored amount is the initial 150, not the 7 found in the configured record's current
    // money.
    EXPECT_EQ(money["data"][0]["currentMoney"].get<float>(), 150.f);
    EXPECT_EQ(money["data"][0]["initialValue"].get<float>(), 150.f);
    EXPECT_EQ(money["data"][0]["id"], "money");
    EXPECT_EQ(Stored("upgrade-data")["data"].size(), 3u);
    EXPECT_EQ(Stored("upgrade-data")["data"][2]["level"], 3);
    EXPECT_EQ(Stored("tutorial-data")["data"].size(), 2u);

    const auto& live = controller.currencyDataWrapper.data.at(0);
    // A different object from the configured one, so playing can't change what the next new player
    // starts from.
    EXPECT_NE(live, configured.money);
    EXPECT_EQ(live->name, "ins_PlayerMoney");
    EXPECT_EQ(live->currentMoney, 150.f);
    // Money copies keep their id, unlike the upgrade copies checked below.
    EXPECT_EQ(live->id, "money");
    EXPECT_EQ(live->DataKey(), "");
    EXPECT_EQ(configured.money->currentMoney, 7.f) << "the configured asset is never written";

    ASSERT_EQ(controller.upgradeDataWrapper.data.size(), 3u);
    EXPECT_EQ(controller.upgradeDataWrapper.data[1]->name, "ins_IncomeUpgrade");
    EXPECT_EQ(controller.upgradeDataWrapper.data[1]->id, "") << "upgrade copies carry no id";
    EXPECT_EQ(Levels(controller), (std::vector<int>{1, 2, 3}));
    EXPECT_NE(controller.upgradeDataWrapper.data[1], configured.upgrades[1]);
    EXPECT_EQ(controller.tutorialDataWrapper.data[0]->name, "ins_TapTutorial");

    // Saved games are found under these keys. The money key has an underscore and the other two a
    // hyphen; a changed spelling would leave existing saves unread.
    EXPECT_EQ(controller.currencyDataWrapper.DataKey, "currency_data");
    EXPECT_EQ(controller.upgradeDataWrapper.DataKey, "upgrade-data");
    EXPECT_EQ(controller.tutorialDataWrapper.DataKey, "tutorial-data");
    // An empty store is the normal case for a new player and must not log anything.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataControllerTest, StoredRecordsLoadByPositionAndExtraOnesAreIgnored) {
    // A stored record may leave out fields: the current money alone is enough for it to count as
    // readable.
    store().SetString("currency_data", R"({"DataKey":"currency_data","data":[{"currentMoney":42.5}]})");
    // Four stored records for three configured ones, with ids that match none of them. Levels 5, 6
    // and 7 are taken in order and the fourth record is dropped.
    store().SetString("upgrade-data", R"({"data":[{"dataId":9,"level":5},{"dataId":8,"level":6},)"
                                      R"({"dataId":7,"level":7},{"dataId":6,"level":8}]})");
    store().SetString("tutorial-data", R"({"data":[{"tutorialId":4,"isUnlocked":true},{"tutorialId":5}]})");

    DataController& controller = CreateController(configured);

    EXPECT_EQ(controller.currencyDataWrapper.data[0]->currentMoney, 42.5f);
    EXPECT_EQ(Levels(controller), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(controller.upgradeDataWrapper.data[0]->dataId, 9) << "matched by position, not by dataId";
    // The name isn't in the stored text, so it comes from the configured record at that position.
    EXPECT_EQ(controller.upgradeDataWrapper.data[0]->name, "ins_SpeedUpgrade");
    EXPECT_TRUE(controller.tutorialDataWrapper.data[0]->isUnlocked);
    EXPECT_EQ(controller.tutorialDataWrapper.data[1]->tutorialId, 5);
    // Too many records do not count as damage, so no copy of the text is set aside.
    EXPECT_FALSE(store().HasKey("upgrade-data.corrupt"));
    EXPECT_TRUE(log.Lines().empty());
}

// The first three rows lose single positions and keep the rest: in the second row the text "x"
// costs just the middle level, which gives 10, 2, 30. In the last three rows the collection as a
// whole can't be read, because the text is cut off, the data is no array or the top level is no
// object, so the configured levels return.
TEST_F(DataControllerTest, PositionsWithoutAReadableStoredRecordStartFromTheConfiguredOnes) {
    const struct {
        std::string text;
        std::vector<int> levels; // configured levels are 1, 2, 3
    } cases[] = {
        {R"({"data":[{"level":10}]})", {10, 2, 3}},
        {R"({"data":[{"level":10},{"level":"x"},{"level":30}]})", {10, 2, 30}},
        {R"({"data":[{"level":10},null]})", {10, 2, 3}},
        {R"({"data":[)", {1, 2, 3}},
        {R"({"data":7})", {1, 2, 3}},
        {"[]", {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        store().DeleteAll();
        store().SetString("upgrade-data", c.text);
        // Without this, the error logged for the row before could satisfy the check further down.
        log.Clear();

        engine::GameObject& first = CreateController(configured).gameObject();
        EXPECT_EQ(Levels(*first.GetComponent<DataController>()), c.levels);
        // The original text is kept unchanged, including the parts that could be read, so nothing
        // the player had is lost by the repair.
        EXPECT_EQ(store().GetString("upgrade-data.corrupt"), c.text);
        EXPECT_TRUE(log.Contains("\"upgrade-data\"", engine::LogLevel::Error));
        engine::Destroy(first);
        Step();

        // The repaired collection was stored: the next load reads it as it is.
        log.Clear();
        DataController& second = CreateController(configured);
        EXPECT_EQ(Levels(second), c.levels);
        EXPECT_TRUE(log.Lines().empty());
        engine::Destroy(second.gameObject());
        Step();
    }
}

TEST_F(DataControllerTest, TutorialCollectionsShorterThanConfiguredAreRepairedToo) {
    store().SetString("tutorial-data", R"({"data":[{"tutorialId":0,"isUnlocked":true}]})");
    DataController& controller = CreateController(configured);
    ASSERT_EQ(controller.tutorialDataWrapper.data.size(), 2u);
    // The stored first tutorial stays unlocked. Only the missing second one is filled in, with the
    // configured id 1, and the saved collection then holds both.
    EXPECT_TRUE(controller.tutorialDataWrapper.data[0]->isUnlocked);
    EXPECT_EQ(controller.tutorialDataWrapper.data[1]->tutorialId, 1);
    EXPECT_EQ(controller.tutorialDataWrapper.data[1]->name, "ins_SwerveTutorial");
    EXPECT_TRUE(store().HasKey("tutorial-data.corrupt"));
    EXPECT_EQ(Stored("tutorial-data")["data"].size(), 2u);
}

TEST_F(DataControllerTest, UnreadableMoneyStartsAsANewPlayerAndKeepsTheText) {
    // Three ways to have no usable money: text that breaks off, an empty collection and an amount
    // that is null.
    for (const std::string text :
         {"{\"data\":[{\"currentMoney\":", R"({"data":[]})", R"({"data":[{"currentMoney":null}]})"}) {
        SCOPED_TRACE(text);
        store().DeleteAll();
        store().SetString("currency_data", text);
        log.Clear();
        DataController& controller = CreateController(configured);
        EXPECT_EQ(controller.currencyDataWrapper.data[0]->currentMoney, 150.f);
        EXPECT_EQ(store().GetString("currency_data.corrupt"), text);
        // The new start is saved at once, so the main key holds readable text again while the old
        // text stays under the other key.
        EXPECT_EQ(Stored("currency_data")["data"][0]["currentMoney"].get<float>(), 150.f);
        EXPECT_TRUE(log.Contains("\"currency_data\"", engine::LogLevel::Error));
        engine::Destroy(controller.gameObject());
        Step();
    }
}

// Money that parses but is out of range (past the largest float, below zero) is as bad as unreadable
// text: set aside, and the player starts from the configured money instead of spreading it.
TEST_F(DataControllerTest, OutOfRangeMoneyStartsAsANewPlayerAndKeepsTheText) {
    // 1e39 is valid JSON and fits a double, but the largest float is about 3.4e38. The last text
    // has a usable current money of 3, yet its initial value is out of range, so the whole record
    // is refused and the player gets 150, not 3.
    for (const std::string text : {R"({"data":[{"currentMoney":1e39}]})", R"({"data":[{"currentMoney":-5}]})",
                                   R"({"data":[{"currentMoney":3,"initialValue":-1e40}]})"}) {
        SCOPED_TRACE(text);
        store().DeleteAll();
        store().SetString("currency_data", text);
        log.Clear();
        DataController& controller = CreateController(configured);
        EXPECT_EQ(controller.currencyDataWrapper.data[0]->currentMoney, 150.f);
        EXPECT_EQ(store().GetString("currency_data.corrupt"), text);
        const nlohmann::json saved = Stored("currency_data");
        // The JSON library writes an infinite number as null, so this check shows that a finite
        // amount was saved.
        ASSERT_TRUE(saved["data"][0]["currentMoney"].is_number()) << saved.dump();
        EXPECT_EQ(saved["data"][0]["currentMoney"].get<float>(), 150.f);
        EXPECT_TRUE(log.Contains("\"currency_data\"", engine::LogLevel::Error));
        engine::Destroy(controller.gameObject());
        Step();
    }
}

TEST_F(DataControllerTest, UpgradeRecordsWithNegativeLevelsStartFromTheConfiguredOnes) {
    store().SetString("upgrade-data", R"({"data":[{"dataId":0,"level":4,"moneyLevel":2},)"
                                      R"({"dataId":1,"level":-7,"moneyLevel":1},)"
                                      R"({"dataId":2,"level":5,"moneyLevel":-1}]})");
    DataController& controller = CreateController(configured);
    // The first record is taken with level 4. The second has a negative level and falls back to 2.
    // The third has a good level 5 but a negative money level, which rejects the record as a
    // whole, so 3 comes from the configured one.
    EXPECT_EQ(Levels(controller), (std::vector<int>{4, 2, 3}));
    EXPECT_TRUE(store().HasKey("upgrade-data.corrupt"));
}

TEST_F(DataControllerTest, SavedChangesAreLoadedByTheNextController) {
    DataController& first = CreateController(configured);
    first.upgradeDataWrapper.data[1]->level = 9;
    // Changing a live record doesn't store it; the change lasts because the collection is saved
    // here under its key.
    first.Save("upgrade-data", first.upgradeDataWrapper);
    engine::Destroy(first.gameObject());
    Step();

    // Built from new configured records whose second level is 2, so the 9 can come from nothing
    // but the store.
    DataController& second = CreateController(ConfiguredRecords{});
    EXPECT_EQ(Levels(second), (std::vector<int>{1, 9, 3}));
    EXPECT_EQ(configured.upgrades[1]->level, 2);
}

TEST_F(DataControllerTest, TwoControllersInTheSceneAreAnError) {
    // Both controllers are added in one build, so neither wakes before EndBuild. That is why the
    // try block needs to cover just that call.
    scene().BeginBuild();
    for (const char* name : {"DataA", "DataB"}) {
        auto& controller = scene().CreateObject(name).AddComponent<DataController>();
        controller.currencyDataWrapper.data = {configured.money};
    }
    try {
        scene().EndBuild();
        FAIL() << "no exception";
    } catch (const Tools::MultipleSingletonInSceneException& e) {
        // The message lists the objects in the order they were created, joined by a comma without
        // a space, so that the duplicates can be found in the scene.
        EXPECT_STREQ(e.what(), "Singleton<DataController> is a singleton, but multiple copies exist in the "
                               "scene Test: DataA,DataB");
    }
}

} // namespace
} // namespace Keystone::Scripts::Data::Management
