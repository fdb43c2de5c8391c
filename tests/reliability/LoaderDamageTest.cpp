/*
 * Damages the game's JSON assets in a private copy and checks that the loaders stop with an error
 * naming the file and the place of the fault. The first test runs a table of general damages over
 * every entry of game::DataFiles(), and the second makes one precise edit per case to a single
 * file's parsed JSON. Both follow the same path: damage the copy, load through ErrorOf, compare
 * the message, restore the file. The restore is part of the contract, because one AssetsCopy
 * serves all cases of a test and a leftover fault would show up in the next case.
 */
#include "content/scenes/DataFiles.h"
#include "platform/resources/DataError.h"
#include "tests/support/AssetsCopy.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::test::AssetsCopy;
using game::DataFile;

// The loader's error, or "" when it loaded.
std::string ErrorOf(void (*load)()) {
    // Only DataError becomes text here. Another exception type leaves this function and fails the
    // test, so a loader that lets a parser's own exception through is noticed.
    try {
        load();
    } catch (const engine::DataError& error) {
        // The text is copied into the returned string before the exception object goes away.
        return error.what();
    }
    // The empty string stands for success, so the tests can compare outcomes with a plain
    // equality.
    return "";
}

// Runs every damage against every data file, so a new entry in DataFiles() is covered without
// touching this test. Each expected text therefore has to hold for all files, whatever fields they
// have.
TEST(DamagedDataFile, EveryFileMissingCutOrBeyondNumberRangeStopsWithItsNameAndPlace) {
    struct Damage {
        const char* what;
        // Gets the copy and the file's name relative to its root, and changes that one file only.
        std::function<void(const AssetsCopy&, const std::string&)> apply;
        // A part of the message that must appear somewhere after the file's name; the name itself
        // is checked separately for all damages.
        const char* expected;
    };
    const std::vector<Damage> damages = {
        {"missing", [](const AssetsCopy& t, const std::string& f) { fs::remove(t.Path() / f); },
         ": file not found"},
        {"cut in half",
         [](const AssetsCopy& t, const std::string& f) {
             // Starts from the shipped text, not from what lies in the copy, so the result does
             // not depend on earlier damages.
             const std::string text = t.Shipped(f);
             // Half of the text leaves the outermost bracket open: a file of 400 bytes keeps its
             // first 200. The parser runs into the end of the input and has a line to report.
             t.Write(f, text.substr(0, text.size() / 2));
         },
         ": line "},
        {"a number beyond double range",
         [](const AssetsCopy& t, const std::string& f) {
             // Replaces just the first number that follows a colon and a space, so a field like
             // "x": -1.5 becomes "x": 1e400. A double ends near 1.8e308, so the parser itself has
             // to refuse it. A file without such a number would stay undamaged and fail the
             // expectation below.
             t.Write(f, std::regex_replace(t.Shipped(f), std::regex(": -?[0-9][0-9.]*"), ": 1e400",
                                           std::regex_constants::format_first_only));
         },
         "number overflow parsing '1e400'"},
        {"a list where an object belongs",
         [](const AssetsCopy& t, const std::string& f) { t.Write(f, "[1, 2, 3]"); },
         ": top level: expected an object, found an array"},
        {"nested far too deep",
         [](const AssetsCopy& t, const std::string& f) {
             // The text stays well-formed JSON, with as many closing braces as opening ones, so
             // depth is the only thing wrong with it.
             std::string deep;
             // Far more levels than the limit, so a parser that recursed without a limit would
             // risk running out of stack here.
             for (int i = 0; i < 100000; ++i) {
                 deep += "{\"a\": ";
             }
             // The column in the expected message follows from this text. The outer object is
             // level 1 and its key takes 18 characters; each inner opening takes 6. Levels 2 to 64
             // fill 63 * 6 = 378 more, so the brace that opens level 65 stands at column 18 + 378
             // + 1 = 397. Changing the key's length moves that number.
             t.Write(f, "{\"testAdNetwork\": " + deep + "1" + std::string(100000, '}') + "}");
         },
         ": line 1, column 397: nested deeper than 64 levels"},
        {"not text at all",
         [](const AssetsCopy& t, const std::string& f) { t.Write(f, std::string("\xff\xfe\0\x01", 4)); },
         ": line 1, column 1: "},
    };
    // One copy is shared by all files and damages, so at any time at most one file in it is
    // damaged.
    AssetsCopy assets;
    for (const DataFile& file : game::DataFiles()) {
        const std::string name(file.name);
        for (const Damage& damage : damages) {
            SCOPED_TRACE(name + ", " + damage.what);
            damage.apply(assets, name);
            const std::string error = ErrorOf(file.load);
            // rfind with position 0 is a prefix test: the message must begin with the file's path
            // and a colon, not merely mention it.
            EXPECT_EQ(error.rfind("assets/" + name + ":", 0), 0u) << error;
            EXPECT_NE(error.find(damage.expected), std::string::npos) << error;
            // Holds only while every other file is intact, since the check over all files must
            // arrive at this file and give the identical message.
            EXPECT_EQ(ErrorOf(game::CheckDataFiles), error) << "the start-up check stops on the same file";
            // The expectations above do not end the test when they fail, so this is reached after
            // a mismatch too and the next damage starts from the shipped file.
            assets.Restore(name);
        }
    }
    // A second pass once all damages are over: it shows that the failed loads did not stop later
    // ones from succeeding, and that the errors above came from the damage and not from the
    // shipped data.
    for (const DataFile& file : game::DataFiles()) {
        EXPECT_EQ(ErrorOf(file.load), "") << "the shipped " << file.name << " after the damage was undone";
    }
}

// Each case changes one aspect of one file that otherwise stays valid JSON, so the message has to
// come from the loader's checks of ranges and types, not from the parser.
TEST(DamagedDataFile, CountsSizesAndDoorPlacesOutOfRangeNameTheirField) {
    struct Case {
        // Must equal the name of an entry in DataFiles(), because the loop looks the loader up by
        // it.
        const char* file;
        std::function<void(nlohmann::json&)> edit;
        // Gives the full range where the limit itself matters, and just the field's path where
        // naming the right field is enough.
        const char* expected;
    };
    // Builds doors that all stand at the same place, so two or more of them overlap completely.
    // The cases that use it for large counts expect the count to be reported instead, which means
    // the count is checked before the overlaps.
    const auto doors = [](int count, float x) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < count; ++i) {
            list.push_back({{"x", x}, {"y", -5}, {"locked", true}});
        }
        return list;
    };
    const std::vector<Case> cases = {
        // Counts: a level's physics grows with each of them.
        {"gameplay/stage/stage.json", [&](auto& j) { j["levels"][0]["doors"] = doors(100000, 0.f); },
         "field 'levels[0].doors': expected at most 16 entries, found 100000"},
        {"gameplay/stage/stage.json", [](auto& j) { j["coinCount"]["startObjectCount"] = -5; },
         "field 'coinCount.startObjectCount': expected an integer from 1 to 2000, found -5"},
        {"gameplay/stage/stage.json", [](auto& j) { j["coinCount"]["startObjectCount"] = 2147483647; },
         "field 'coinCount.startObjectCount'"},
        {"gameplay/stage/stage.json",
         [](auto& j) { j["coinCount"]["increaseData"][0]["increaseCostValue"] = 1000; },
         "field 'coinCount.increaseData': expected at most 2000 coins"},
        {"gameplay/stage/stage.json",
         [](auto& j) { j["coinCount"]["increaseData"][0]["increaseCostValue"] = -1; },
         "field 'coinCount.increaseData[0].increaseCostValue'"},
        {"gameplay/stage/stage.json", [](auto& j) { j["coinCount"]["increaseData"][0]["maxLevel"] = 0; },
         "field 'coinCount.increaseData[0].maxLevel'"},
        {"gameplay/stage/stage.json", [](auto& j) { j["rope"]["particles"] = 1000000; },
         "field 'rope.particles'"},
        {"gameplay/machine/machine.json", [](auto& j) { j["layers"][0]["slots"] = 100000; },
         "field 'layers[0].slots'"},
        {"gameplay/machine/machine.json",
         [](auto& j) { j["layers"] = std::vector<nlohmann::json>(1000, j["layers"][0]); },
         "field 'layers': expected at most 16 entries"},
        {"economy/upgrades.json", [](auto& j) { j["records"][0]["level"] = 2147483647; },
         "field 'records[0].level': expected an integer from 1 to 10000"},
        {"economy/upgrades.json", [](auto& j) { j["records"][1]["moneyLevel"] = -3; },
         "field 'records[1].moneyLevel'"},
        {"tutorial/tutorials.json",
         [](auto& j) {
             // Repeats a valid record, so no single entry is at fault and only the length of the
             // list can be reported.
             j["manager"]["records"] = std::vector<nlohmann::json>(100000, j["manager"]["records"][0]);
         },
         "field 'manager.records': expected at most 64 entries, found 100000"},
        {"ad_features/ad_features.json",
         [](auto& j) { j["abGroups"] = std::vector<nlohmann::json>(100000, j["abGroups"][0]); },
         "field 'abGroups': expected at most 64 entries, found 100000"},
        // Sizes.
        {"gameplay/stage/stage.json", [](auto& j) { j["rope"]["width"] = 1e30; }, "field 'rope.width'"},
        {"gameplay/stage/stage.json", [](auto& j) { j["doors"]["width"] = -1.3; }, "field 'doors.width'"},
        {"gameplay/stage/stage.json", [](auto& j) { j["funnel"]["position"][1] = 1e20; },
         "field 'funnel.position[1]': expected a number from -1000 to 1000, found 1e+20"},
        {"gameplay/machine/machine.json", [](auto& j) { j["bodyRadius"] = 0; }, "field 'bodyRadius'"},
        {"gameplay/machine/coins.json", [](auto& j) { j["coin"]["radius"] = 1e9; }, "field 'coin.radius'"},
        // So small that coins slip through what they land on, and no level completes.
        {"gameplay/machine/coins.json", [](auto& j) { j["coin"]["radius"] = 1e-45; },
         "field 'coin.radius': expected a number from 0.02 to 1000"},
        {"gameplay/machine/coins.json", [](auto& j) { j["coin"]["mass"] = 1e-30; }, "field 'coin.mass'"},
        {"gameplay/stage/stage.json", [](auto& j) { j["doors"]["height"] = 1e-30; },
         "field 'doors.height': expected a number from 0.01 to 100"},
        {"gameplay/stage/stage.json", [](auto& j) { j["rope"]["thickness"] = 1e-30; },
         "field 'rope.thickness'"},
        {"gameplay/stage/stage.json", [](auto& j) { j["endPoint"]["killPlaneY"] = -3.4e38; },
         "field 'endPoint.killPlaneY'"},
        {"gameplay/machine/machine.json", [](auto& j) { j["slot"]["rotateSpeed"] = 3.4e38; },
         "field 'slot.rotateSpeed'"},
        // Physics: a gravity the step cannot take aborts inside Box2D.
        {"framework/levels.json", [](auto& j) { j["customGravity"][1] = -3.4e38; },
         "field 'customGravity[1]': expected a number from -1000 to 1000, found -3.4e+38"},
        {"framework/levels.json", [](auto& j) { j["loopLevelsStartIndex"] = 10; },
         "field 'loopLevelsStartIndex': expected an integer from 0 to 9, found 10"},
        // Times: each one a player would wait through.
        {"framework/launch.json", [](auto& j) { j["delayTime"] = 3.4e38; },
         "field 'delayTime': expected a number from 0 to 60, found 3.4e+38"},
        {"framework/screens.json", [](auto& j) { j["win"]["nextButtonDelay"] = 1e9; },
         "field 'win.nextButtonDelay'"},
        {"gameplay/stage/stage.json", [](auto& j) { j["camera"]["poses"][1]["delayTime"] = 1e9; },
         "field 'camera.poses[1].delayTime'"},
        {"tutorial/tutorials.json", [](auto& j) { j["manager"]["speedUpgrade"]["delay"] = 1e9; },
         "field 'manager.speedUpgrade.delay'"},
        {"tutorial/tutorials.json", [](auto& j) { j["manager"]["handAnimationSpeed"] = 1e-40; },
         "field 'manager.handAnimationSpeed'"},
        {"ad_features/ad_features.json", [](auto& j) { j["abGroups"][1]["interstitialTriggerDelay"] = 1e9; },
         "field 'abGroups[1].interstitialTriggerDelay'"},
        {"publisher/VTConfig.json", [](auto& j) { j["InterstitialInterval"] = 1e9; },
         "field 'InterstitialInterval'"},
        // Amounts: money is capped at a million million.
        {"framework/money.json", [](auto& j) { j["initialValue"] = 3.4e38; },
         "field 'initialValue': expected a number from 0 to 1000000000000, found 3.4e+38"},
        {"gameplay/stage/stage.json", [](auto& j) { j["income"]["increaseData"][0]["increase"] = 1e20; },
         "field 'income.increaseData[0].increase'"},
        {"economy/upgrades.json", [](auto& j) { j["speed"]["increaseCosts"][0]["increaseCostValue"] = 1e20; },
         "field 'speed.increaseCosts[0].increaseCostValue'"},
        {"gameplay/machine/coins.json", [](auto& j) { j["coinTypes"][0]["value"] = 1e20; },
         "field 'coinTypes[0].value'"},
        {"ad_features/ad_features.json", [](auto& j) { j["flyer"]["targetCoinPercent"] = 3e9; },
         "field 'flyer.targetCoinPercent'"},
        // Doors: where they stand, how they glide, and never on top of each other.
        {"gameplay/stage/stage.json", [&](auto& j) { j["levels"][2]["doors"] = doors(2, 0.5f); },
         "field 'levels[2].doors': door 2 overlaps door 1 by 1.30"},
        {"gameplay/stage/stage.json", [&](auto& j) { j["levels"][0]["doors"] = doors(200, 0.f); },
         "field 'levels[0].doors': expected at most 16 entries"},
        {"gameplay/stage/stage.json", [&](auto& j) { j["levels"][0]["doors"] = doors(16, -1.f); },
         "field 'levels[0].doors': door 2 overlaps door 1"},
        {"gameplay/stage/stage.json",
         [](auto& j) {
             auto& doors = j["levels"][1]["doors"];
             // Drops the level's shipped doors first, so the five rows built here are the only
             // ones counted.
             doors = nlohmann::json::array();
             for (int row = 0; row < 5; ++row) {
                 // The heights are -4, -5.5, -7, -8.5 and -10: five distinct rows, one more than
                 // the limit.
                 doors.push_back({{"x", 0}, {"y", -4 - 1.5 * row}, {"locked", true}});
             }
         },
         "field 'levels[1].doors': expected doors in at most 4 rows, found 5"},
        {"gameplay/stage/stage.json",
         [](auto& j) {
             // The centres are 1.25 apart, and doors at one and the same place overlap by 1.30 in
             // the case above, so 1.30 - 1.25 = 0.05 remains. The heights differ by 0.3, which
             // shows that doors need not be level with each other to count as overlapping.
             j["levels"][0]["doors"] = nlohmann::json::parse(R"([{"x": -1.5, "y": -5, "locked": true},
                 {"x": -0.25, "y": -5.3, "locked": true}])");
         },
         "door 2 overlaps door 1 by 0.05"},
        {"gameplay/stage/stage.json", [](auto& j) { j["levels"][0]["doors"][0]["x"] = 40; },
         "field 'levels[0].doors[0].x': expected the door to stay within 4.5 of the middle"},
        {"gameplay/stage/stage.json",
         [](auto& j) {
             j["levels"][0]["doors"][2]["locked"] = false;
             // The door's own place stays as shipped; only its travel is too far, so the message
             // must name moveX and not x.
             j["levels"][0]["doors"][2]["moveX"] = 9;
         },
         "field 'levels[0].doors[2].moveX'"},
        {"gameplay/stage/stage.json", [](auto& j) { j["levels"][0]["doors"][0]["y"] = 3; },
         "field 'levels[0].doors[0].y': expected a height between the end point"},
        {"gameplay/stage/stage.json", [](auto& j) { j["levels"][0]["doors"][2]["speed"] = 0; },
         "field 'levels[0].doors[2].speed'"},
        {"gameplay/stage/stage.json", [](auto& j) { j["levels"][0]["doors"][2]["delay"] = -1; },
         "field 'levels[0].doors[2].delay'"},
        // Wrong types and missing fields.
        {"gameplay/stage/stage.json", [](auto& j) { j["coinCount"]["startObjectCount"] = "12"; },
         "field 'coinCount.startObjectCount': expected an integer, found a string \"12\""},
        {"gameplay/stage/stage.json", [](auto& j) { j["coinCount"].erase("startObjectCount"); },
         "field 'coinCount.startObjectCount': missing"},
        {"gameplay/stage/stage.json", [](auto& j) { j["levels"][0]["doors"][0]["locked"] = 1; },
         "field 'levels[0].doors[0].locked': expected a boolean"},
        {"framework/levels.json", [](auto& j) { j["levels"] = 5; }, "field 'levels': expected an array"},
    };
    AssetsCopy assets;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        assets.Edit(c.file, c.edit);
        // Held in a local so that begin, end and the iterator found all belong to the same
        // container.
        const auto files = game::DataFiles();
        const auto file =
            std::find_if(files.begin(), files.end(), [&](const DataFile& f) { return f.name == c.file; });
        // Ends the test if the path matches no data file, before the iterator is dereferenced.
        ASSERT_NE(file, files.end()) << c.file;
        // Calls the edited file's own loader alone, so the message cannot come from another file.
        const std::string error = ErrorOf(file->load);
        EXPECT_EQ(error.rfind("assets/" + std::string(c.file) + ":", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Many cases edit the same file in turn; without this an earlier fault could be reported
        // in place of the one under test.
        assets.Restore(c.file);
    }
}

} // namespace
