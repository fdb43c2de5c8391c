/*
 * Checks the shipped door layouts against the limits of the playfield, and checks that spoiled
 * stage data is refused with an error that names the field. Both tests load StageData without
 * building a scene; the second works on a copy of the assets.
 */
#include "content/gameplay/stage/StageData.h"

#include "platform/resources/DataError.h"
#include "tests/support/AssetsCopy.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(StageData, EveryShippedLayoutHasFourToEightDoorsInRowsSomeLockedSomeMoving) {
    const game::StageData data = game::StageData::Load();
    ASSERT_GE(data.levels.size(), 10u);
    for (std::size_t i = 0; i < data.levels.size(); ++i) {
        SCOPED_TRACE("layout " + std::to_string(i));
        const auto& doors = data.levels[i].doors;
        EXPECT_GE(doors.size(), 4u);
        EXPECT_LE(doors.size(), 8u);
        // Doors share a row when their y values are exactly equal, so the size of the set is the
        // number of rows.
        std::set<float> rows;
        for (const auto& door : doors) {
            rows.insert(door.y);
            EXPECT_GT(door.y, data.endPointY) << "above the end point";
            EXPECT_LT(door.y, data.funnelPosition.y) << "below the funnel";
            // Takes the farthest reach on either side: a door at -0.8 that moves 0.6 and is 1 wide
            // reaches 0.8 + 0.6 + 0.5 = 1.9 from the middle, which must fit in half the end
            // point's width.
            EXPECT_LE(std::abs(door.x) + std::abs(door.moveX) + data.doorWidth * 0.5f, data.endPointWidth * 0.5f)
                << "the door stays over the end point";
        }
        EXPECT_GE(rows.size(), 2u);
        EXPECT_TRUE(std::any_of(doors.begin(), doors.end(), [](const auto& d) { return d.locked; }));
        // The moving door must also be unlocked, so a locked door with a moveX does not satisfy
        // this.
        EXPECT_TRUE(std::any_of(doors.begin(), doors.end(), [](const auto& d) { return !d.locked && d.moveX != 0.f; }));
    }
    EXPECT_EQ(data.cameraPoses.size(), 2u);
    EXPECT_LT(data.delayNewRopeSpawn, 0.5f) << "the next level starts 0.5 s after it loads";
}

TEST(BadStageData, OneErrorNamesTheFileAndTheField) {
    struct Case {
        std::function<void(nlohmann::json&)> edit;
        const char* expected;
    };
    // Texts are matched as substrings. A fault in one door's value names that door, while a fault
    // between doors, such as an overlap, names the layout's whole list.
    const std::vector<Case> cases = {
        {[](nlohmann::json& j) { j["rope"]["delayNewRopeSpawn"] = 3; }, "stage.json: field 'rope.delayNewRopeSpawn'"},
        {[](nlohmann::json& j) { j["rope"]["particles"] = 2; }, "field 'rope.particles'"},
        {[](nlohmann::json& j) { j["funnel"]["dropTime"] = 0; }, "field 'funnel.dropTime'"},
        {[](nlohmann::json& j) { j["doors"]["colors"]["minus"] = "red"; }, "field 'doors.colors.minus'"},
        {[](nlohmann::json& j) { j["endPoint"]["killPlaneY"] = 0; }, "field 'endPoint.killPlaneY'"},
        {[](nlohmann::json& j) { j["camera"]["poses"].erase(1); }, "field 'camera.poses'"},
        {[](nlohmann::json& j) { j["levels"][3]["doors"] = nlohmann::json::array(); }, "field 'levels[3].doors'"},
        {[](nlohmann::json& j) { j["levels"][0]["doors"][1]["x"] = "left"; }, "field 'levels[0].doors[1].x'"},
        // A top door so near the funnel that its stacked copies would land on the funnel's floor.
        {[](nlohmann::json& j) { j["levels"][2]["doors"][0]["y"] = -4.8; }, "field 'levels[2].doors'"},
        // A moving door whose sweep reaches its neighbour in the row: "-44+1" on screen.
        {[](nlohmann::json& j) {
             // The first door's centre can come as near as -0.8 + 0.6 = -0.2, which leaves 1.2 to
             // its neighbour at 1.0. The third door sits in a row of its own.
             j["levels"][0]["doors"] = nlohmann::json::parse(R"([
                 {"x": -0.8, "y": -5, "locked": false, "moveX": 0.6},
                 {"x": 1.0, "y": -5, "locked": true}, {"x": 0, "y": -8, "locked": true}])");
         },
         "field 'levels[0].doors'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A fresh copy for each case, so one edit cannot hide or cause the next case's error.
        engine::test::AssetsCopy assets;
        assets.Edit("gameplay/stage/stage.json", c.edit);
        try {
            // Reaching the line after this means that the bad value was accepted.
            game::StageData::Load();
            ADD_FAILURE() << "no error";
        } catch (const engine::DataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}

} // namespace
