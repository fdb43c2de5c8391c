/*
 * Sends analytics events through static calls and checks both places where they end up: a file
 * with one JSON object per line in the data directory, and the list that Lines() keeps in memory.
 * The log and the data directory belong to the whole process, so the fixture clears the log before
 * and after each test and resets Application at the end. A test sets its directory before its
 * first Write.
 */
#include "platform/sdk/AnalyticsLog.h"

#include "platform/core/Application.h"
#include "tests/support/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace engine {
namespace {

class AnalyticsLogTest : public ::testing::Test {
protected:
    AnalyticsLogTest() { AnalyticsLog::Clear(); }
    ~AnalyticsLogTest() override {
        AnalyticsLog::Clear();
        Application::Reset();
    }
};

TEST_F(AnalyticsLogTest, EachEventIsOneJsonLineInAnOwnerOnlyFile) {
    test::TempDirectory dir;
    Application::SetDataDirectory(dir.Path().string());
    AnalyticsLog::Write("progression", "start", {{"progression01", "12"}});
    AnalyticsLog::Write("events", "vt_level_finished", nlohmann::json::object());
    // The quotes and the line break must be escaped in the file. A raw break would make the
    // getline loop below see two lines, neither of which parses.
    AnalyticsLog::Write("attribution", "name with \"quotes\"\nand a break", nullptr);

    const std::filesystem::path file = dir.Path() / "analytics.jsonl";
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].at("service"), "progression");
    EXPECT_EQ(lines[0].at("name"), "start");
    EXPECT_EQ(lines[0].at("params").at("progression01"), "12");
    EXPECT_TRUE(lines[2].at("params").is_object()) << "no parameters are an empty object";
    EXPECT_EQ(lines[2].at("name"), "name with \"quotes\"\nand a break");
    // Seconds since the Unix epoch: 1.6e9 falls in September 2020, so a clock that counts from
    // process start would fail here.
    EXPECT_GT(lines[1].at("time").get<double>(), 1.6e9);
    EXPECT_EQ(AnalyticsLog::Lines(), lines);
}

TEST_F(AnalyticsLogTest, WithoutADataDirectoryTheEventsStayInMemory) {
    Application::SetDataDirectory("");
    AnalyticsLog::Write("events", "vt_game_started", {{"level", 1}});
    ASSERT_EQ(AnalyticsLog::Lines().size(), 1u);
    AnalyticsLog::Clear();
    EXPECT_TRUE(AnalyticsLog::Lines().empty());
}

} // namespace
} // namespace engine
