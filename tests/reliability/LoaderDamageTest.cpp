#include "content/ad_features/AdFeatureData.h"
#include "content/economy/UpgradeConfig.h"
#include "content/gameplay/machine/MachineData.h"
#include "content/framework/GameConfig.h"
#include "content/gameplay/stage/StageData.h"
#include "content/tutorial/TutorialConfig.h"
#include "platform/resources/DataError.h"
#include "platform/resources/Resources.h"
#include "publisher/services/VTConfig.h"
#include "tests/support/TempDirectory.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each data file and the loader that reads it at start-up.
struct DataFile {
    const char* name;
    std::function<void()> load;
};

const std::vector<DataFile>& DataFiles() {
    static const std::vector<DataFile> files = {
        {"gameplay/stage/stage.json", [] { game::StageData::Load(); }},
        {"gameplay/machine/machine.json", [] { game::MachineData::Load(); }},
        {"gameplay/machine/knives.json", [] { game::MachineData::Load(); }},
        {"gameplay/machine/coins.json", [] { game::MachineData::Load(); }},
        {"framework/launch.json", [] { game::GameConfig::Load(); }},
        {"framework/money.json", [] { game::GameConfig::Load(); }},
        {"framework/screens.json", [] { game::GameConfig::Load(); }},
        {"framework/levels.json", [] { game::GameConfig::Load(); }},
        {"screens/sounds.json", [] { game::GameConfig::Load(); }},
        {"economy/upgrades.json", [] { game::UpgradeConfig::Load(); }},
        {"tutorial/tutorials.json", [] { game::TutorialConfig::Load(); }},
        {"ad_features/ad_features.json", [] { game::AdFeatureData::Load(); }},
        {"publisher/VTConfig.json", [] { Vantor::VTConfig::Load(); }},
    };
    return files;
}

// The shipped data files copied to a scratch "assets" folder, which the loaders then read.
class DamagedDataFile : public ::testing::Test {
public:
    DamagedDataFile() {
        fs::copy(COIN_ASSETS_DIR, Assets(), fs::copy_options::recursive);
        engine::Resources::SetRoot(Assets());
    }
    ~DamagedDataFile() override { engine::Resources::SetRoot(COIN_ASSETS_DIR); }

    fs::path Assets() const { return _scratch.Path() / "assets"; }

    std::string Text(const std::string& file) const {
        std::ifstream in(fs::path(COIN_ASSETS_DIR) / file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(Assets() / file, std::ios::trunc) << text;
    }
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& edit) const {
        nlohmann::json json = nlohmann::json::parse(Text(file));
        edit(json);
        Write(file, json.dump(1));
    }
    void Restore(const std::string& file) const { Write(file, Text(file)); }

protected:
    // The loader's error, or "" when it loaded.
    static std::string ErrorOf(const std::function<void()>& load) {
        try {
            load();
        } catch (const engine::DataError& error) {
            return error.what();
        }
        return "";
    }

private:
    engine::test::TempDirectory _scratch{"damaged-data"};
};

TEST_F(DamagedDataFile, EveryFileMissingCutOrBeyondNumberRangeStopsWithItsNameAndPlace) {
    struct Damage {
        const char* what;
        std::function<void(const DamagedDataFile&, const std::string&)> apply;
        const char* expected;
    };
    const std::vector<Damage> damages = {
        {"missing", [](const DamagedDataFile& t, const std::string& f) { fs::remove(t.Assets() / f); },
         ": file not found"},
        {"cut in half",
         [](const DamagedDataFile& t, const std::string& f) {
             const std::string text = t.Text(f);
             t.Write(f, text.substr(0, text.size() / 2));
         },
         ": line "},
        {"a number beyond double range",
         [](const DamagedDataFile& t, const std::string& f) {
             t.Write(f, std::regex_replace(t.Text(f), std::regex(": -?[0-9][0-9.]*"), ": 1e400",
                                           std::regex_constants::format_first_only));
         },
         "number overflow parsing '1e400'"},
        {"a list where an object belongs",
         [](const DamagedDataFile& t, const std::string& f) { t.Write(f, "[1, 2, 3]"); },
         ": top level: expected an object, found an array"},
        {"nested far too deep",
         [](const DamagedDataFile& t, const std::string& f) {
             std::string deep;
             for (int i = 0; i < 100000; ++i) {
                 deep += "{\"a\": ";
             }
             t.Write(f, "{\"testAdNetwork\": " + deep + "1" + std::string(100000, '}') + "}");
         },
         ": line 1, column 397: nested deeper than 64 levels"},
        {"not text at all",
         [](const DamagedDataFile& t, const std::string& f) { t.Write(f, std::string("\xff\xfe\0\x01", 4)); },
         ": line 1, column 1: "},
    };
    for (const DataFile& file : DataFiles()) {
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(file.name) + ", " + damage.what);
            damage.apply(*this, file.name);
            const std::string error = ErrorOf(file.load);
            EXPECT_EQ(error.rfind("assets/" + std::string(file.name) + ":", 0), 0u) << error;
            EXPECT_NE(error.find(damage.expected), std::string::npos) << error;
            Restore(file.name);
        }
    }
    for (const DataFile& file : DataFiles()) {
        EXPECT_EQ(ErrorOf(file.load), "") << "the shipped " << file.name << " after the damage was undone";
    }
}

TEST_F(DamagedDataFile, CountsSizesAndDoorPlacesOutOfRangeNameTheirField) {
    struct Case {
        const char* file;
        std::function<void(nlohmann::json&)> edit;
        const char* expected;
    };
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
        {"gameplay/stage/stage.json", [](auto& j) { j["coinCount"]["increaseData"][0]["increaseCostValue"] = 1e7; },
         "field 'coinCount.increaseData': expected at most 2000 coins"},
        {"gameplay/stage/stage.json", [](auto& j) { j["coinCount"]["increaseData"][0]["increaseCostValue"] = -1; },
         "field 'coinCount.increaseData[0].increaseCostValue'"},
        {"gameplay/stage/stage.json", [](auto& j) { j["coinCount"]["increaseData"][0]["maxLevel"] = 0; },
         "field 'coinCount.increaseData[0].maxLevel'"},
        {"gameplay/stage/stage.json", [](auto& j) { j["rope"]["particles"] = 1000000; }, "field 'rope.particles'"},
        {"gameplay/machine/machine.json", [](auto& j) { j["layers"][0]["slots"] = 100000; }, "field 'layers[0].slots'"},
        {"gameplay/machine/machine.json", [](auto& j) { j["layers"] = std::vector<nlohmann::json>(1000, j["layers"][0]); },
         "field 'layers': expected at most 16 entries"},
        {"economy/upgrades.json", [](auto& j) { j["records"][0]["level"] = 2147483647; },
         "field 'records[0].level': expected a level from 1 to 10000"},
        {"economy/upgrades.json", [](auto& j) { j["records"][1]["moneyLevel"] = -3; },
         "field 'records[1].moneyLevel'"},
        {"tutorial/tutorials.json",
         [](auto& j) { j["manager"]["records"] = std::vector<nlohmann::json>(100000, j["manager"]["records"][0]); },
         "field 'manager.records': expected at most 64 entries, found 100000"},
        {"ad_features/ad_features.json", [](auto& j) { j["abGroups"] = std::vector<nlohmann::json>(100000, j["abGroups"][0]); },
         "field 'abGroups': expected at most 64 entries, found 100000"},
        // Sizes.
        {"gameplay/stage/stage.json", [](auto& j) { j["rope"]["width"] = 1e30; }, "field 'rope.width'"},
        {"gameplay/stage/stage.json", [](auto& j) { j["doors"]["width"] = -1.3; }, "field 'doors.width'"},
        {"gameplay/stage/stage.json", [](auto& j) { j["funnel"]["position"][1] = 1e20; }, "field 'funnel.position'"},
        {"gameplay/machine/machine.json", [](auto& j) { j["bodyRadius"] = 0; }, "field 'bodyRadius'"},
        {"gameplay/machine/coins.json", [](auto& j) { j["coin"]["radius"] = 1e9; }, "field 'coin.radius'"},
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
             doors = nlohmann::json::array();
             for (int row = 0; row < 5; ++row) {
                 doors.push_back({{"x", 0}, {"y", -4 - 1.5 * row}, {"locked", true}});
             }
         },
         "field 'levels[1].doors': expected doors in at most 4 rows, found 5"},
        {"gameplay/stage/stage.json",
         [](auto& j) {
             j["levels"][0]["doors"] = nlohmann::json::parse(R"([{"x": -1.5, "y": -5, "locked": true},
                 {"x": -0.25, "y": -5.3, "locked": true}])");
         },
         "door 2 overlaps door 1 by 0.05"},
        {"gameplay/stage/stage.json", [](auto& j) { j["levels"][0]["doors"][0]["x"] = 40; },
         "field 'levels[0].doors[0].x': expected the door to stay within 4.5 of the middle"},
        {"gameplay/stage/stage.json",
         [](auto& j) {
             j["levels"][0]["doors"][2]["locked"] = false;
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Edit(c.file, c.edit);
        const DataFile& file = *std::find_if(DataFiles().begin(), DataFiles().end(),
                                             [&](const DataFile& f) { return std::string(f.name) == c.file; });
        const std::string error = ErrorOf(file.load);
        EXPECT_EQ(error.rfind("assets/" + std::string(c.file) + ":", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        Restore(c.file);
    }
}

} // namespace
