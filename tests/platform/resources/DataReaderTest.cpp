/*
 * Checks how a JSON reader turns fields into typed values, and how it words the error when it
 * can't. The tests share one small table, which each of them parses afresh, so no test sees
 * another's reader. The first test takes the reads that succeed, the second keeps child readers
 * after their parent is gone, and the last runs a list of failing reads and compares each
 * exception's whole text. Some values in the table are wrong on purpose for that last test, so a
 * changed key or value may need a changed message too.
 */
#include "platform/resources/DataReader.h"

#include <functional>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// "big" fits a 64-bit integer but not a 32-bit one, and "huge" fits a double but not a float, so
// both parse and fail only when read. "b" stands before "a" to show that members come out in key
// order, not in the order written.
const char* kTable = R"({
    "name": "Coin", "count": 3, "speed": 2.5, "wholeSpeed": 4, "enabled": true,
    "rows": [{"minLevel": 1, "maxLevel": 5}, {"minLevel": 6, "maxLevel": "ten"}],
    "prices": [10, 20, "thirty"],
    "big": 3000000000, "huge": 1e300, "zero": 0, "position": [1, 2, 3],
    "camera": {"pose": {"zoom": 1.5}},
    "groups": {"b": 2, "a": 1}
})";

// The path given here is what File() returns and what each error message starts with.
DataReader Table() {
    return DataReader(nlohmann::json::parse(kTable), "assets/table.json");
}

TEST(DataReaderTest, ReadsTypedFieldsAndNestedValues) {
    DataReader table = Table();
    EXPECT_EQ(table.String("name"), "Coin");
    EXPECT_EQ(table.Int("count"), 3);
    EXPECT_EQ(table.Float("speed"), 2.5f);
    // A whole number in the JSON is accepted as a float; the reverse, Int on 2.5, is an error in
    // the last test.
    EXPECT_EQ(table.Float("wholeSpeed"), 4.f);
    EXPECT_TRUE(table.Bool("enabled"));
    EXPECT_EQ(table.Object("camera").Object("pose").Float("zoom"), 1.5f);
    EXPECT_EQ(table.Array("rows")[1].Int("minLevel"), 6);
    EXPECT_EQ(table.Array("prices")[1].AsInt(), 20);

    EXPECT_TRUE(table.Has("rows"));
    EXPECT_FALSE(table.Has("missing"));
    // The second argument stands in for an absent field only: "count" below is present, so it
    // gives 3 and not the 7.
    EXPECT_EQ(table.Int("missing", 7), 7);
    EXPECT_EQ(table.Float("missing", 0.5f), 0.5f);
    EXPECT_FALSE(table.Bool("missing", false));
    EXPECT_EQ(table.String("missing", "none"), "none");
    EXPECT_EQ(table.Int("count", 7), 3);

    EXPECT_EQ(table.Int("count", InRange(1, 3)), 3) << "both ends are inside";
    // NonNegative lets 0 through, while Positive rejects the same field in the error cases.
    EXPECT_EQ(table.Float("zero", NonNegative(1.f)), 0.f);
    // 0.5 is above the limit of 0.1 and still comes back, so the range is applied only to values
    // found in the table.
    EXPECT_EQ(table.Float("missing", 0.5f, Positive(0.1f)), 0.5f) << "a fallback is the loader's own value";
    EXPECT_EQ(table.Vec3("position", InRange(1.f, 3.f)), glm::vec3(1.f, 2.f, 3.f));
    constexpr std::string_view kinds[] = {"Gem", "Coin"};
    // OneOf gives the position in the list, not the text: "Coin" is the second entry, hence 1.
    EXPECT_EQ(table.OneOf("name", kinds), 1u);

    std::vector<std::string> names;
    // Each value's path includes its parent's key, which is what lets an error deep in a table
    // name the full field.
    for (const auto& [name, value] : table.Object("groups").Members()) {
        names.push_back(name + "=" + std::to_string(value.AsInt()) + "@" + value.Path());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a=1@groups.a", "b=2@groups.b"}));
}

TEST(DataReaderTest, ChildrenOutliveTheirParent) {
    // The reader made by Table() is a temporary, destroyed at the end of this statement. The rows
    // must therefore keep the JSON and the file name alive themselves.
    std::vector<DataReader> rows = Table().Array("rows");
    EXPECT_EQ(rows[0].Int("maxLevel"), 5);
    EXPECT_EQ(rows[0].File(), "assets/table.json");
}

TEST(DataReaderTest, ErrorsNameTheFileTheFieldAndWhatWasExpected) {
    struct Case {
        // The value read is dropped, as only the exception matters.
        std::function<void(const DataReader&)> read;
        const char* message;
    };
    // Paths join keys with dots and put array positions in brackets, counted from 0. A fallback
    // does not hide a bad value: "zoom" is read with the fallback 0 and still fails, because the
    // field is present with 1.5.
    const Case cases[] = {
        {[](const DataReader& t) { t.Int("missing"); },
         "assets/table.json: field 'missing': missing, expected an integer"},
        {[](const DataReader& t) { t.Int("name"); },
         "assets/table.json: field 'name': expected an integer, found a string \"Coin\""},
        {[](const DataReader& t) { t.Array("rows")[1].Int("maxLevel"); },
         "assets/table.json: field 'rows[1].maxLevel': expected an integer, found a string \"ten\""},
        {[](const DataReader& t) { t.Array("prices")[2].AsInt(); },
         "assets/table.json: field 'prices[2]': expected an integer, found a string \"thirty\""},
        {[](const DataReader& t) { t.Array("prices")[0].Int("value"); },
         "assets/table.json: field 'prices[0]': expected an object, found an integer 10"},
        {[](const DataReader& t) { t.Int("speed"); },
         "assets/table.json: field 'speed': expected an integer, found a number 2.5"},
        {[](const DataReader& t) { t.Object("camera").Object("pose").Int("zoom", 0); },
         "assets/table.json: field 'camera.pose.zoom': expected an integer, found a number 1.5"},
        {[](const DataReader& t) { t.Int("big"); }, "assets/table.json: field 'big': expected an integer "
                                                    "from -2147483648 to 2147483647, found an integer "
                                                    "3000000000"},
        {[](const DataReader& t) { t.Float("huge"); },
         "assets/table.json: field 'huge': expected a number within float range, found a number 1e+300"},
        {[](const DataReader& t) { t.Int("count", 0, InRange(4, 10)); },
         "assets/table.json: field 'count': expected an integer from 4 to 10, found 3"},
        {[](const DataReader& t) { t.Float("zero", Positive(1.f)); },
         "assets/table.json: field 'zero': expected a number above 0 and at most 1, found 0"},
        {[](const DataReader& t) { t.Float("speed", NonNegative(1.f)); },
         "assets/table.json: field 'speed': expected a number from 0 to 1, found 2.5"},
        {[](const DataReader& t) { t.Vec3("position", InRange(0.f, 2.f)); },
         "assets/table.json: field 'position[2]': expected a number from 0 to 2, found 3"},
        {[](const DataReader& t) { t.Vec3("rows", InRange(0.f, 2.f)); },
         "assets/table.json: field 'rows': expected 3 numbers (x, y, z), found 2"},
        {[](const DataReader& t) {
             constexpr std::string_view gems[] = {"Gem", "Ruby"};
             t.OneOf("name", gems);
         },
         "assets/table.json: field 'name': expected one of Gem, Ruby, found \"Coin\""},
        {[](const DataReader& t) { t.Bool("count"); },
         "assets/table.json: field 'count': expected a boolean, found an integer 3"},
        {[](const DataReader& t) { t.String("rows"); },
         "assets/table.json: field 'rows': expected a string, found an array"},
        {[](const DataReader& t) { t.Object("count"); },
         "assets/table.json: field 'count': expected an object, found an integer 3"},
        {[](const DataReader& t) { t.Array("camera"); },
         "assets/table.json: field 'camera': expected an array, found an object"},
        {[](const DataReader& t) { t.Elements(); },
         "assets/table.json: top level: expected an array, found an object"},
        {[](const DataReader& t) {
             // Error returns the exception instead of throwing it, so a caller can report a rule
             // of its own with the file and full path filled in.
             throw t.Object("camera").Error("pose", "expected a pose with a position");
         },
         "assets/table.json: field 'camera.pose': expected a pose with a position"},
    };
    DataReader table = Table();
    for (const Case& c : cases) {
        try {
            // Reaching the next line means the read was accepted. That is recorded without
            // stopping the loop, so the remaining cases still run.
            c.read(table);
            ADD_FAILURE() << "no error, expected: " << c.message;
        } catch (const DataError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

} // namespace
} // namespace engine
