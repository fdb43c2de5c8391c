/*
 * Checks the two places an analytics event goes: a file of JSON lines in the data directory and a
 * list held in memory. The log and the data directory are global state behind static calls, so a
 * test that wants the file sets its own temporary directory before the first Write. The tests then
 * read the file back and compare it with what was written or with the list in memory.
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

// Clears the log on both sides of a test, so that counts start from zero and nothing leaks into
// the next one. A test's TempDirectory is a local of its body and is gone before this destructor
// runs.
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
    // The line break in the name must be escaped in the file; written raw, it would split the
    // event in two and getline would hand half an object to the parser.
    AnalyticsLog::Write("attribution", "name with \"quotes\"\nand a break", nullptr);

    const std::filesystem::path file = dir.Path() / "analytics.jsonl";
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits, leaving read and write for the owner alone.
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
    // Taken as Unix seconds, 1.6e9 falls in September 2020, so a time counted from the start of
    // the process would fail.
    EXPECT_GT(lines[1].at("time").get<double>(), 1.6e9);
    EXPECT_EQ(AnalyticsLog::Lines(), lines);
}

// A line that is not complete JSON makes parse throw and fails the test; a file that can't be
// opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// A run that never ends (a headless template, a phone left on) must not fill the disk or the heap.
TEST_F(AnalyticsLogTest, AFullFileMovesAsideAndMemoryKeepsOnlyTheNewestEvents) {
    test::TempDirectory dir;
    Application::SetDataDirectory(dir.Path().string());
    const std::string padding(64 * 1024, 'x');
    // The padding of the first count - 8 events nearly fills or fills the limit, and 8 more go
    // past it, so the file has to move at least once.
    const int count = static_cast<int>(AnalyticsLog::MaxFileBytes / padding.size()) + 8;
    for (int i = 0; i < count; ++i) {
        AnalyticsLog::Write("events", "vt_banner_shown", {{"i", i}, {"padding", padding}});
    }

    const std::filesystem::path current = dir.Path() / "analytics.jsonl";
    const std::filesystem::path rotated = dir.Path() / "analytics.jsonl.1";
    ASSERT_TRUE(std::filesystem::exists(rotated));
    EXPECT_LE(std::filesystem::file_size(current), AnalyticsLog::MaxFileBytes);
    EXPECT_LE(std::filesystem::file_size(rotated), AnalyticsLog::MaxFileBytes);
    struct stat info {};
    ASSERT_EQ(::stat(rotated.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::vector<nlohmann::json> older = ReadLines(rotated);
    const std::vector<nlohmann::json> newer = ReadLines(current);
    ASSERT_FALSE(older.empty());
    ASSERT_FALSE(newer.empty());
    EXPECT_EQ(older.front().at("params").at("i"), 0);
    // Consecutive numbers across the two files rule out both a lost event and one written twice.
    EXPECT_EQ(newer.front().at("params").at("i").get<int>(), older.back().at("params").at("i").get<int>() + 1)
        << "nothing is lost at the move";
    EXPECT_EQ(newer.back().at("params").at("i"), count - 1);

    // Writes n from 0 to KeptLines + 9. The newest KeptLines of them start at n = 10, and the
    // large events from before are all pushed out.
    for (int i = 0; i < static_cast<int>(AnalyticsLog::KeptLines) + 10; ++i) {
        AnalyticsLog::Write("events", "small", {{"n", i}});
    }
    ASSERT_EQ(AnalyticsLog::Lines().size(), AnalyticsLog::KeptLines);
    EXPECT_EQ(AnalyticsLog::Lines().front().at("params").at("n"), 10);
    EXPECT_EQ(AnalyticsLog::Lines().back().at("params").at("n"), AnalyticsLog::KeptLines + 9);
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
