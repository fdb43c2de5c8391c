/*
 * Exercises the typed reads and writes of DataManager against the fixture's device store. Single
 * values go in through Save and come back through Get or GetAtLeast, while whole collections
 * travel as JSON through SaveWithJson and GetWithJson. Many tests put raw text straight into
 * store() to stage input that Save would not write, then look at the returned value, at the key
 * with its ".corrupt" copies and at the captured log. The table-driven cases clear store and log
 * between rounds, so that a round is judged by its own effects.
 */
#include "framework/data/DataManager.h"
#include "framework/data/CurrencyData.h"
#include "framework/data/DataWrapper.h"
#include "framework/data/UpgradeData.h"
#include "tests/framework/FrameworkFixture.h"

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Keystone::Scripts::Data::Management {
namespace {

using DataModel::CurrencyData;
using Storage::UpgradeData;
using Wrappers::DataWrapper;

class DataManagerTest : public framework_test::FrameworkFixture {};

// The type is checked once there is a value to convert: double is unsupported, yet an absent key
// still gives 0.0. The same read of a present key throws, as
// UnsupportedTypeOfAPresentKeyIsAConvertTypeException shows. An absent key is a normal state, so
// nothing may be logged for it.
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
    // 0.1f has no exact binary form. The expected text "0.1" therefore demands the shortest digits
    // that read back as the same float, and 15000000 must come out without an exponent or a
    // trailing ".0".
    DataManager::Save("f2", 0.1f);
    DataManager::Save("f3", 15000000.f);
    DataManager::Save("s", std::string("Player"));

    const std::vector<std::pair<std::string, std::string>> texts = {
        {"b1", "True"}, {"b0", "False"},    {"i", "-42"},    {"f", "0.5"},
        {"f2", "0.1"},  {"f3", "15000000"}, {"s", "Player"},
    };
    // The raw text is checked apart from the typed reads below, because a writer and a reader that
    // share the same mistake would still round-trip.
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
    // Odd casing counts as readable, so it must not trigger the path that sets a value aside.
    EXPECT_FALSE(store().HasKey("flag.corrupt"));
}

// Asking for an unsupported type is the caller's mistake and not damaged data. It throws
// std::invalid_argument, and the stored "3" stays where it is, without being moved to a ".corrupt"
// key.
TEST_F(DataManagerTest, UnsupportedTypeOfAPresentKeyIsAConvertTypeException) {
    store().SetString("level_index", "3");
    try {
        (void)DataManager::Get<double>("level_index");
        // FAIL returns from the test body at once, so the handler below runs just for a real
        // exception.
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Convert Type Exception");
    }
    EXPECT_THROW((void)DataManager::Get<long>("level_index"), std::invalid_argument);
    EXPECT_EQ(store().GetString("level_index"), "3");
}

// The store can hold native integers and floats beside text. Get has to accept those slots too,
// and it reads an integer 1 as "1" when asked for a string.
TEST_F(DataManagerTest, NumbersStoredNativelyReadAsTheirText) {
    store().SetInt("first-run-v1.1.2", 1);
    store().SetFloat("ratio", 0.25f);
    EXPECT_EQ(DataManager::Get<int>("first-run-v1.1.2"), 1);
    EXPECT_EQ(DataManager::Get<std::string>("first-run-v1.1.2"), "1");
    EXPECT_EQ(DataManager::Get<float>("ratio"), 0.25f);
}

TEST_F(DataManagerTest, UnreadableTextIsKeptAsideAndReadsAsAbsent) {
    // The rows cover different ways to fail. "12abc" shows that the whole text must parse and not
    // just its start, 99999999999 is above the int maximum of 2147483647, and 1e50 is above the
    // largest float of about 3.4e38. "inf" and "nan" are spellings that number parsers commonly
    // accept, so they need a rejection of their own.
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
        {"inf", [] { return DataManager::Get<float>("key") == 0.f; }},
        {"-inf", [] { return DataManager::Get<float>("key") == 0.f; }},
        {"nan", [] { return DataManager::Get<float>("key") == 0.f; }},
    };
    for (const auto& c : cases) {
        store().DeleteAll();
        store().SetString("key", c.text);
        log.Clear();
        EXPECT_TRUE(c.readsDefault()) << c.text;
        EXPECT_FALSE(store().HasKey("key")) << c.text;
        // The original text has to survive unchanged under the new key, as the read removes the
        // old one.
        EXPECT_EQ(store().GetString("key.corrupt"), c.text);
        EXPECT_TRUE(log.Contains("\"key\"", engine::LogLevel::Error)) << c.text;
        // The second read takes the path of an absent key, since the first one moved the text
        // away. The default must be the same on both paths.
        EXPECT_TRUE(c.readsDefault()) << "read again: " << c.text;
    }
}

// Values that parse but lie outside what the caller can use (negative indices, counters and money) are
// set aside like unreadable text and read as the absent value.
TEST_F(DataManagerTest, ValuesBelowTheirLeastAreKeptAsideAndReadAsAbsent) {
    // The least value itself is allowed: "0" with a least of 0 stays in place. -2147483648 is the
    // smallest int, so it parses and fails at the range check and not as an overflow.
    const struct {
        const char* text;
        std::function<bool()> readsAsAsked;
        bool setAside;
    } cases[] = {
        {"-3", [] { return DataManager::GetAtLeast<int>("key", 0) == 0; }, true},
        {"-2147483648", [] { return DataManager::GetAtLeast<int>("key", 0) == 0; }, true},
        {"-0.5", [] { return DataManager::GetAtLeast<float>("key", 0.f) == 0.f; }, true},
        {"0", [] { return DataManager::GetAtLeast<int>("key", 0) == 0; }, false},
        {"2147483647", [] { return DataManager::GetAtLeast<int>("key", 0) == 2147483647; }, false},
        {"12.5", [] { return DataManager::GetAtLeast<float>("key", 0.f) == 12.5f; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        store().DeleteAll();
        store().SetString("key", c.text);
        log.Clear();
        EXPECT_TRUE(c.readsAsAsked());
        // One flag drives three checks, because setting aside is a single step: the copy appears,
        // the original goes and an error is logged, or none of these happens.
        EXPECT_EQ(store().HasKey("key.corrupt"), c.setAside);
        EXPECT_EQ(store().HasKey("key"), !c.setAside);
        EXPECT_EQ(log.Contains("\"key\"", engine::LogLevel::Error), c.setAside);
    }
}

// The store is deliberately not cleared between rounds, so the copies pile up. "abc" and "def"
// fail to parse while "-1" fails the range check, which shows that both causes share one
// numbering: no number for the first copy, then .2 and .3.
TEST_F(DataManagerTest, ALaterCorruptionOfTheSameKeyKeepsTheEarlierCopy) {
    const char* texts[] = {"abc", "def", "-1"};
    for (const char* text : texts) {
        store().SetString("key", text);
        EXPECT_EQ(DataManager::GetAtLeast<int>("key", 0), 0) << text;
    }
    EXPECT_EQ(store().GetString("key.corrupt"), "abc");
    EXPECT_EQ(store().GetString("key.corrupt.2"), "def");
    EXPECT_EQ(store().GetString("key.corrupt.3"), "-1");
}

// A number that is not finite would come back as unreadable text (or as JSON null): it is never written.
TEST_F(DataManagerTest, NumbersThatAreNotFiniteAreNeverWritten) {
    const float notFinite[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN()};
    for (const float value : notFinite) {
        SCOPED_TRACE(value);
        // A good value is stored first, so that the check below can tell a refused write, which
        // leaves 12.5, from one that clears the key.
        DataManager::Save("money", 12.5f);
        log.Clear();
        DataManager::Save("money", value);
        EXPECT_EQ(store().GetString("money"), "12.5");
        EXPECT_TRUE(log.Contains("\"money\"", engine::LogLevel::Error));

        DataWrapper<CurrencyData> wrapper;
        wrapper.DataKey = "currency_data";
        wrapper.data = {std::make_shared<CurrencyData>()};
        wrapper.data[0]->currentMoney = 3.f;
        DataManager::SaveWithJson("currency_data", wrapper);
        // Snapshot of the last good JSON. One record with a number that is not finite must hold
        // back the whole collection, so the text has to stay identical. Had the first save stored
        // nothing, the comparison would fail, as an empty optional does not equal an empty string.
        const std::string before = store().GetString("currency_data").value_or("");
        wrapper.data[0]->currentMoney = value;
        DataManager::SaveWithJson("currency_data", wrapper);
        EXPECT_EQ(store().GetString("currency_data"), before);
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

    // The exact text is compared, so a change in member order, spacing or number format shows up
    // here. Members are sorted by name with capitals first, empty strings are still written, and a
    // whole float keeps its ".0".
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
    // The four elements are a good record with an unknown member, a record whose level is text, a
    // bare number and a good record with other members missing.
    store().SetString(
        "upgrade-data",
        R"({"extra":[1],"data":[{"dataId":3,"colour":"red"},{"level":"high"},7,{"moneyLevel":2}]})");
    const auto back = DataManager::GetWithJson<DataWrapper<UpgradeData>>("upgrade-data");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->DataKey, "");
    // Unreadable records keep their place as null pointers instead of being dropped, so positions
    // still match the stored array. Code that walks data must check for null before it uses an
    // element.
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

    // The first text is cut off and does not parse. The other three are valid JSON of the wrong
    // shape: an array at the root, a data member that is not an array, and a bare string. Both
    // kinds of failure are set aside in the same way.
    for (const std::string text : {R"({"data":[{"level":1})", "[1,2]", R"({"data":5})", "\"text\""}) {
        store().DeleteAll();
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
