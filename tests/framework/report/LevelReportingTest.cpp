/*
 * Raises the static LevelManager events by hand and compares what reaches the analytics log with
 * expected text. An event goes to the reporters built by the fixture, their lines land in
 * AnalyticsLog, and Reports() flattens those lines into short strings in logged order. The
 * publisher hub keeps its own counts, read through Data(). The log, the progression counters and
 * the hub instance are static, so the fixture resets the first two before building and clears the
 * log again after the first step.
 */
#include "framework/levels/Level.h"
#include "framework/levels/LevelManager.h"
#include "framework/report/GaInitializer.h"
#include "framework/report/GaReportManager.h"
#include "framework/report/ReportKey.h"
#include "framework/report/VantorReportManager.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/ProgressionAnalytics.h"
#include "publisher/services/VTBootstrapper.h"
#include "publisher/services/VTDataManager.h"
#include "publisher/services/VTManager.h"
#include "tests/framework/FrameworkFixture.h"

#include <string>
#include <vector>

namespace Keystone::Scripts::SdkReport {
namespace {

using LevelManagement::Level;
using LevelManagement::LevelManager;

class LevelReportingTest : public framework_test::FrameworkFixture {
protected:
    LevelReportingTest() {
        // Both hold static state that outlasts a single test. Without the reset, the exact
        // initialize count of 1 expected further down would depend on which tests ran before.
        engine::AnalyticsLog::Clear();
        engine::ProgressionAnalytics::Reset();
        Build("VTManager", [](engine::GameObject& root) { Vantor::VTBootstrapper::BuildHub(root); });
        Build("SdkReport", [](engine::GameObject& object) {
            object.AddComponent<GaInitializer>();
            object.AddComponent<GaReportManager>();
            object.AddComponent<VantorReportManager>();
        });
        level = Build("Level", [](engine::GameObject& object) { object.AddComponent<Level>(); }).GetComponent<Level>();
        Step();
        // Drops whatever start-up logged, so that index 0 is the first line caused by an event.
        // The tests read fixed indices such as 1 and 3, which would shift otherwise.
        engine::AnalyticsLog::Clear();
    }
    ~LevelReportingTest() override { engine::AnalyticsLog::Clear(); }

    // "service name progression" for progression events, "service name" for the others.
    static std::vector<std::string> Reports() {
        std::vector<std::string> lines;
        for (const auto& line : engine::AnalyticsLog::Lines()) {
            std::string text = line.at("service").get<std::string>() + " " + line.at("name").get<std::string>();
            // A started level 12 gives "progression start 12", while vt_game_started carries its
            // number under "level" and so stays "events vt_game_started".
            if (line.at("params").contains("progression01")) {
                text += " " + line.at("params").at("progression01").get<std::string>();
            }
            lines.push_back(text);
        }
        return lines;
    }
    // Dereferences the static hub instance, so it may be called only after the hub has been built,
    // as the constructor does.
    const Vantor::VTDataManager& Data() const { return *Vantor::VTManager::instance->dataManager; }

    Level* level = nullptr;
};

TEST_F(LevelReportingTest, AStartedThenFailedLevelIsReportedWithItsNumber) {
    // The two numbers differ on purpose: the second one, 12, is what both services report, and 11
    // must appear nowhere.
    level->SetLevelData(11, 12);
    LevelManager::OnLevelStart.Raise(*level);
    EXPECT_TRUE(Vantor::VTManager::instance->HasGameStarted());
    LevelManager::OnLevelFail.Raise(*level);
    // The comparison is exact in order and count: the start gives two lines and the fail gives
    // five, with the progression line ahead of the hub's events each time.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"progression start 12", "events vt_game_started",
                                                    "progression fail 12", "events vt_game_finished",
                                                    "attribution 1_level_played", "events vt_1_level_played",
                                                    "events vt_level_finished"}));
    EXPECT_EQ(engine::AnalyticsLog::Lines()[1].at("params").at("level"), 12);
    EXPECT_EQ(engine::AnalyticsLog::Lines()[3].at("params").at("win"), false);
    EXPECT_EQ(Data().GetLevelPlayed(), 1);
    EXPECT_EQ(Data().GetLevelWon(), 0);
}

TEST_F(LevelReportingTest, ACompletedLevelIsReportedWithItsOwnNumberAndCountsAsWon) {
    level->SetLevelData(2, 3);
    LevelManager::OnLevelStart.Raise(*level);
    LevelManager::OnLevelComplete.Raise(*level);
    const std::vector<std::string> reports = Reports();
    // Stops the test before indices 2 and 3 are read. The start fills 0 and 1, so the completion
    // begins at 2 and its "win" flag sits at 3.
    ASSERT_GE(reports.size(), 4u);
    EXPECT_EQ(reports[2], "progression complete 3");
    EXPECT_EQ(engine::AnalyticsLog::Lines()[3].at("params").at("win"), true);
    EXPECT_EQ(Data().GetLevelWon(), 1);
}

TEST_F(LevelReportingTest, LoadingAndStageCompletionReportNothingAndUnbalancedEventsCountOnce) {
    level->SetLevelData(0, 1);
    LevelManager::OnLevelLoadComplete.Raise(*level);
    LevelManager::OnLevelStageComplete.Raise(*level);
    EXPECT_TRUE(Reports().empty());

    LevelManager::OnLevelComplete.Raise(*level);
    EXPECT_EQ(Reports(), std::vector<std::string>{"progression complete 1"}) << "the hub saw no start";
    // The second start arrives while a game is already running and adds nothing. With the
    // unmatched completion above ignored too, three starts and completions later both counts are
    // still 1.
    LevelManager::OnLevelStart.Raise(*level);
    LevelManager::OnLevelStart.Raise(*level);
    LevelManager::OnLevelComplete.Raise(*level);
    EXPECT_EQ(Data().GetPlayerGameCount(), 1);
    EXPECT_EQ(Data().GetLevelPlayed(), 1);
}

TEST_F(LevelReportingTest, DestroyedReportersReportNothingAndTheSdkStartsOnceOffApplePhones) {
    EXPECT_EQ(engine::ProgressionAnalytics::InitializeCount(), 1);
    // Only GaReportManager is searched for, but its game object also carries VantorReportManager,
    // so destroying the object silences both reporters.
    for (auto* object : scene().FindObjectsOfType<GaReportManager>()) {
        engine::Destroy(object->gameObject());
    }
    Step();
    LevelManager::OnLevelStart.Raise(*level);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(ReportKey::LevelStart, "level-start");
    EXPECT_EQ(ReportKey::LevelLoad, "level-load");
    EXPECT_EQ(ReportKey::LevelFail, "level-fail");
    EXPECT_EQ(ReportKey::LevelComplete, "level-complete");
}

} // namespace
} // namespace Keystone::Scripts::SdkReport
