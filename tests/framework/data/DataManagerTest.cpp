#include "framework/data/DataManager.h"
#include "framework/data/CurrencyData.h"
#include "framework/data/DataWrapper.h"
#include "framework/data/UpgradeData.h"
#include "tests/framework/FrameworkFixture.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Keystone::Scripts::Data::Management {
namespace {

using DataModel::CurrencyData;
using Storage::UpgradeData;
using Wrappers::DataWrapper;

class DataManagerTest : public framework_test::FrameworkFixture {};

TEST_F(DataManagerTest, AbsentKeysGiveDefaultsWithoutTypeCheck) {
    EXPECT_EQ(DataManager::Get<int>("level_index"), 0);
    EXPECT_FALSE(DataManager::Get<bool>("audio-settings"));
    EXPECT_EQ(DataManager::Get<float>("gain_target_money"), 0.f);
    EXPECT_EQ(DataManager::Get<std::string>("name"), "");
    EXPECT_EQ(DataManager::Get<double>("absent"), 0.0);
    EXPECT_FALSE(DataManager::GetWithJson<DataWrapper<CurrencyData>>("currency_data").has_value());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataManagerTest, StoresEveryValueAsTextAndReadsItBack) {
    DataManager::Save("b1", true);
    DataManager::Save("b0", false);
    DataManager::Save("i", -42);
    DataManager::Save("f", 0.5f);
    DataManager::Save("f2", 0.1f);
    DataManager::Save("f3", 15000000.f);
    DataManager::Save("s", std::string("Player"));

    const std::vector<std::pair<std::string, std::string>> texts = {
        {"b1", "True"}, {"b0", "False"},    {"i", "-42"},    {"f", "0.5"},
        {"f2", "0.1"},  {"f3", "15000000"}, {"s", "Player"},
    };
    for (const auto& [key, text] : texts) {
        EXPECT_EQ(store().GetString(key), text) << key;
    }
    EXPECT_TRUE(DataManager::Get<bool>("b1"));
    EXPECT_FALSE(DataManager::Get<bool>("b0"));
    EXPECT_EQ(DataManager::Get<int>("i"), -42);
    EXPECT_EQ(DataManager::Get<float>("f"), 0.5f);
    EXPECT_EQ(DataManager::Get<float>("f2"), 0.1f);
    EXPECT_EQ(DataManager::Get<float>("f3"), 15000000.f);
    EXPECT_EQ(DataManager::Get<std::string>("s"), "Player");
}

TEST_F(DataManagerTest, BooleansReadWhateverTheirCase) {
    for (const char* text : {"True", "true", "TRUE"}) {
        store().SetString("flag", text);
        EXPECT_TRUE(DataManager::Get<bool>("flag")) << text;
    }
    store().SetString("flag", "fALSE");
    EXPECT_FALSE(DataManager::Get<bool>("flag"));
    EXPECT_FALSE(store().HasKey("flag.corrupt"));
}

TEST_F(DataManagerTest, UnsupportedTypeOfAPresentKeyIsAConvertTypeException) {
    store().SetString("level_index", "3");
    try {
        (void)DataManager::Get<double>("level_index");
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Convert Type Exception");
    }
    EXPECT_THROW((void)DataManager::Get<long>("level_index"), std::invalid_argument);
    EXPECT_EQ(store().GetString("level_index"), "3");
}

TEST_F(DataManagerTest, NumbersStoredNativelyReadAsTheirText) {
    store().SetInt("first-run-v1.1.2", 1);
    store().SetFloat("ratio", 0.25f);
    EXPECT_EQ(DataManager::Get<int>("first-run-v1.1.2"), 1);
    EXPECT_EQ(DataManager::Get<std::string>("first-run-v1.1.2"), "1");
    EXPECT_EQ(DataManager::Get<float>("ratio"), 0.25f);
}

TEST_F(DataManagerTest, UnreadableTextIsKeptAsideAndReadsAsAbsent) {
    const struct {
        std::string text;
        std::function<bool()> readsDefault;
    } cases[] = {
        {"abc", [] { return DataManager::Get<int>("key") == 0; }},
        {"12abc", [] { return DataManager::Get<int>("key") == 0; }},
        {"99999999999", [] { return DataManager::Get<int>("key") == 0; }},
        {"", [] { return DataManager::Get<int>("key") == 0; }},
        {"yes", [] { return !DataManager::Get<bool>("key"); }},
        {"1,5", [] { return DataManager::Get<float>("key") == 0.f; }},
        {"1e50", [] { return DataManager::Get<float>("key") == 0.f; }},
    };
    for (const auto& c : cases) {
        store().SetString("key", c.text);
        log.Clear();
        EXPECT_TRUE(c.readsDefault()) << c.text;
        EXPECT_FALSE(store().HasKey("key")) << c.text;
        EXPECT_EQ(store().GetString("key.corrupt"), c.text);
        EXPECT_TRUE(log.Contains("\"key\"", engine::LogLevel::Error)) << c.text;
        EXPECT_TRUE(c.readsDefault()) << "read again: " << c.text;
    }
}

TEST_F(DataManagerTest, CollectionsAreStoredAsCompactJson) {
    DataWrapper<CurrencyData> money;
    money.DataKey = "currency_data";
    money.data.push_back(std::make_shared<CurrencyData>());
    money.data[0]->id = "money";
    money.data[0]->initialValue = 100.f;
    money.data[0]->currentMoney = 0.1f;
    DataManager::SaveWithJson("currency_data", money);

    EXPECT_EQ(
        store().GetString("currency_data"),
        R"({"DataKey":"currency_data","data":[{"DataKey":"","currentMoney":0.1,"id":"money","initialValue":100.0}]})");
    const auto back = DataManager::GetWithJson<DataWrapper<CurrencyData>>("currency_data");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->DataKey, "currency_data");
    ASSERT_EQ(back->data.size(), 1u);
    EXPECT_EQ(back->data[0]->id, "money");
    EXPECT_EQ(back->data[0]->initialValue, 100.f);
    EXPECT_EQ(back->data[0]->currentMoney, 0.1f);
}

TEST_F(DataManagerTest, ReadingIgnoresUnknownMembersAndKeepsDefaultsOfMissingOnes) {
    store().SetString(
        "upgrade-data",
        R"({"extra":[1],"data":[{"dataId":3,"colour":"red"},{"level":"high"},7,{"moneyLevel":2}]})");
    const auto back = DataManager::GetWithJson<DataWrapper<UpgradeData>>("upgrade-data");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->DataKey, "");
    ASSERT_EQ(back->data.size(), 4u);
    ASSERT_TRUE(back->data[0]);
    EXPECT_EQ(back->data[0]->dataId, 3);
    EXPECT_EQ(back->data[0]->level, 0);
    EXPECT_FALSE(back->data[1]) << "a member of the wrong type leaves the record unreadable";
    EXPECT_FALSE(back->data[2]);
    ASSERT_TRUE(back->data[3]);
    EXPECT_EQ(back->data[3]->moneyLevel, 2);
}

TEST_F(DataManagerTest, EmptyJsonTextIsNothingAndUnparseableTextIsKeptAside) {
    store().SetString("upgrade-data", "");
    EXPECT_FALSE(DataManager::GetWithJson<DataWrapper<UpgradeData>>("upgrade-data").has_value());
    EXPECT_TRUE(log.Lines().empty());

    for (const std::string text : {R"({"data":[{"level":1})", "[1,2]", R"({"data":5})", "\"text\""}) {
        store().SetString("upgrade-data", text);
        log.Clear();
        EXPECT_FALSE(DataManager::GetWithJson<DataWrapper<UpgradeData>>("upgrade-data").has_value()) << text;
        EXPECT_FALSE(store().HasKey("upgrade-data")) << text;
        EXPECT_EQ(store().GetString("upgrade-data.corrupt"), text);
        EXPECT_TRUE(log.Contains("\"upgrade-data\"", engine::LogLevel::Error)) << text;
    }
}

} // namespace
} // namespace Keystone::Scripts::Data::Management
