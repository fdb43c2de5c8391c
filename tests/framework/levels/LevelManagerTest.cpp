/*
 * Follows LevelManager from the stored progress to the loaded level and on through start, stages,
 * completion and failure. Progress lives in the keys level_index and level_number: the index picks
 * the template, and the number is the level count, which keeps rising when templates repeat.
 * Completion saves both, announces itself and schedules the next level, which is loaded after 1 s
 * and started after 1.5 s. The tests stage progress before CreateManager, whose first frame loads
 * the level, and then compare the event list and the store.
 */
#include "framework/levels/LevelManager.h"
#include "framework/data/DataManager.h"
#include "tests/framework/levels/LevelFixture.h"

#include <set>
#include <string>
#include <vector>

namespace Keystone::Scripts::LevelManagement {
namespace {

using Data::Management::DataManager;
using Strings = std::vector<std::string>;

class LevelManagerTest : public framework_test::LevelFixture {
protected:
    void StoreProgress(int index, int number) {
        DataManager::Save("level_index", index);
        DataManager::Save("level_number", number);
    }
    // Gives 0 for a missing key as well, so a 0 here does not prove that the index was written.
    int StoredIndex() { return DataManager::Get<int>("level_index"); }
    int StoredNumber() { return DataManager::Get<int>("level_number"); }
};

TEST_F(LevelManagerTest, FreshInstallLoadsTheFirstTemplateAsLevelOne) {
    LevelManager& manager = CreateManager(3);

    EXPECT_EQ(store().GetString("level_number"), "1");
    EXPECT_EQ(StoredIndex(), 0);
    EXPECT_EQ(events, (Strings{"load 0/1/0"}));
    Level* level = manager.ActiveLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->gameObject().Name(), "Level0");
    EXPECT_EQ(level->transform().Parent(), container);
    const auto* probe = level->GetComponentInChildren<framework_test::LevelContentProbe>();
    EXPECT_EQ(probe->seenIndex, 0) << "the level's components see their index when they wake";
    EXPECT_EQ(probe->seenNumber, 1);
    EXPECT_EQ(LevelManager::Instance(), &manager);
}

TEST_F(LevelManagerTest, ChoosesTheStoredLevelOrALoopedOne) {
    // Past the end of the list, the draw runs from loopStart up to but not including the last
    // index. With 3 templates and a start of 1, that leaves 1 alone.
    const struct {
        int templates;
        int loopStart;
        bool random;
        int storedIndex;
        int chosen;
        // A looped pick replaces the stored index, while with looping off the stored value stays
        // past the end, as in 3 or 9 for a list of three.
        int storedAfter;
    } cases[] = {
        {5, 1, true, 2, 2, 2},  // inside the list
        {3, 1, true, 3, 1, 1},  // loop draw from 1..1
        {2, 1, true, 2, 1, 1},  // equal bounds give the start index, here the last template
        {1, 1, true, 1, 0, 0},  // too few templates to loop: the last one
        {3, 5, true, 3, 2, 2},  // likewise
        {3, 1, false, 3, 2, 3}, // looping off: stay on the last template
        {3, 1, false, 9, 2, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.templates << " templates, start " << c.loopStart << ", random "
                                        << c.random << ", stored " << c.storedIndex);
        store().DeleteAll();
        StoreProgress(c.storedIndex, 4);
        LevelManager& manager = CreateManager(c.templates, [&](LevelManager& m) {
            m.loopLevelsStartIndex = c.loopStart;
            m.loopLevelGetRandom = c.random;
        });
        ASSERT_NE(manager.ActiveLevel(), nullptr);
        EXPECT_EQ(manager.ActiveLevel()->LevelIndex(), c.chosen);
        EXPECT_EQ(manager.ActiveLevel()->LevelNumber(), 4);
        EXPECT_EQ(manager.ActiveLevel()->gameObject().Name(), "Level" + std::to_string(c.chosen));
        EXPECT_EQ(StoredIndex(), c.storedAfter);
        // The first manager stays the instance while it lives, so it has to go before the next row
        // builds its own. The Step carries out the destruction.
        engine::Destroy(manager.gameObject());
        Step();
    }
}

TEST_F(LevelManagerTest, RandomLoopCoversTheStartIndexToTheOneBeforeLast) {
    StoreProgress(10, 11);
    LevelManager& manager = CreateManager(10);
    std::set<int> drawn;
    // With even draws over eight values, the chance that 300 rounds miss a given one is (7/8)^300,
    // about 4e-18, so the test does not fail by bad luck.
    for (int i = 0; i < 300; ++i) {
        // Needed in each round, because a load stores its pick. That index lies inside the list
        // and would simply be loaded again without a draw.
        StoreProgress(10, 11);
        manager.LevelLoad();
        const int index = manager.ActiveLevel()->LevelIndex();
        EXPECT_EQ(StoredIndex(), index);
        drawn.insert(index);
        Step();
    }
    // Ten templates have the indices 0 to 9. The start index 1 leaves out 0, and the excluded
    // upper bound leaves out 9.
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(LevelManagerTest, CompletionSavesProgressBeforeListenersAndPlaysOnByItself) {
    StoreProgress(2, 3);
    LevelManager& manager = CreateManager(3);
    Level& completed = *manager.ActiveLevel();
    int indexSeen = -1;
    int numberSeen = -1;
    // Reads the store during the event, which shows that progress is saved before listeners run. A
    // listener may therefore rely on the stored values being those of the next level.
    auto listener = LevelManager::OnLevelComplete.Add([&](Level& level) {
        EXPECT_EQ(&level, &completed);
        indexSeen = StoredIndex();
        numberSeen = StoredNumber();
    });

    manager.LevelStart();
    manager.LevelStageComplete();
    manager.LevelComplete();
    EXPECT_EQ(indexSeen, 3);
    EXPECT_EQ(numberSeen, 4);
    // The stage count is back at 0 by the time completion is announced, hence "complete 2/3/0"
    // after "stage 2/3/1".
    EXPECT_EQ(events, (Strings{"load 2/3/0", "start 2/3/0", "stage 2/3/1", "complete 2/3/0"}));

    // Frames of 1/40 s: the next level is loaded at 1 s and started at 1.5 s, without input.
    Step(39);
    // 39 frames are 0.975 s, just short of the load. The steps that follow reach 1.025 s, 1.45 s
    // and 1.525 s, which brackets both the load and the start.
    EXPECT_EQ(events.size(), 4u);
    Step(2);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events.back(), "load 1/4/0") << "past the end: a random pick of 1..1";
    EXPECT_EQ(StoredIndex(), 1);
    EXPECT_EQ(manager.ActiveLevel()->gameObject().Name(), "Level1");
    Step(17);
    EXPECT_EQ(events.size(), 5u);
    Step(3);
    EXPECT_EQ(events.back(), "start 1/4/0");
    EXPECT_EQ(container->ChildCount(), 1u) << "the completed level is gone";
}

// Two completion requests in one level load (the funnel and anything else that ends a level) save the
// progress once and schedule one next level.
TEST_F(LevelManagerTest, ALevelCompletesOncePerLoad) {
    StoreProgress(0, 1);
    LevelManager& manager = CreateManager(3);
    manager.LevelStart();
    manager.LevelStageComplete();
    manager.LevelComplete();
    // A repeated request has to do nothing. Otherwise the stored progress would move on to 2 and
    // 3, and a second load would appear in the events below.
    manager.LevelComplete();
    EXPECT_EQ(StoredIndex(), 1);
    EXPECT_EQ(StoredNumber(), 2);
    // Long enough for both the load at 1 s and the start at 1.5 s.
    StepSeconds(1.6f);
    EXPECT_EQ(events, (Strings{"load 0/1/0", "start 0/1/0", "stage 0/1/1", "complete 0/1/0", "load 1/2/0",
                               "start 1/2/0"}));
    manager.LevelComplete();
    EXPECT_EQ(StoredNumber(), 3) << "the next load may complete again";
}

// Stored progress that parses but no play can produce is set aside like unreadable text; counting up
// from the largest number stays there.
TEST_F(LevelManagerTest, OutOfRangeStoredProgressIsSetAsideAndCountersSaturate) {
    // Index and number are judged separately: the bad one falls back to its default, and the good
    // one is still used. A rejected number becomes 1, as on a fresh install, and a rejected index
    // becomes 0.
    const struct {
        const char* name;
        const char* index;
        const char* number;
        int chosenIndex;
        int chosenNumber;
        const char* corruptKey;
    } cases[] = {
        {"negative number", "1", "-3", 1, 1, "level_number.corrupt"},
        {"negative index", "-2", "5", 0, 5, "level_index.corrupt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store().DeleteAll();
        store().SetString("level_index", c.index);
        store().SetString("level_number", c.number);
        // Made anew for each row, so that an error from an earlier row cannot satisfy the check.
        engine::test::LogCapture errors;
        LevelManager& manager = CreateManager(3);
        ASSERT_NE(manager.ActiveLevel(), nullptr);
        EXPECT_EQ(manager.ActiveLevel()->LevelIndex(), c.chosenIndex);
        EXPECT_EQ(manager.ActiveLevel()->LevelNumber(), c.chosenNumber);
        EXPECT_TRUE(store().HasKey(c.corruptKey));
        EXPECT_TRUE(errors.Contains("is below its least value", engine::LogLevel::Error));
        engine::Destroy(manager.gameObject());
        Step();
    }

    store().DeleteAll();
    // 2147483647 is the largest int. Adding 1 would be signed overflow, which is undefined in C++,
    // so the counter has to stop there.
    StoreProgress(1, 2147483647);
    LevelManager& manager = CreateManager(3);
    manager.LevelStart();
    manager.LevelStageComplete();
    manager.LevelComplete();
    EXPECT_EQ(store().GetString("level_number"), "2147483647");
}

TEST_F(LevelManagerTest, EachStageCompletionCountsUp) {
    LevelManager& manager = CreateManager(2);
    manager.LevelStart();
    manager.LevelStageComplete();
    manager.LevelStageComplete();
    // The stage number starts at 0 on load and is raised before the event, so listeners see 1 for
    // the first completed stage.
    EXPECT_EQ(events, (Strings{"load 0/1/0", "start 0/1/0", "stage 0/1/1", "stage 0/1/2"}));
}

TEST_F(LevelManagerTest, FailAnnouncesButStoresAndSchedulesNothing) {
    StoreProgress(1, 5);
    LevelManager& manager = CreateManager(3);
    manager.LevelStart();
    manager.LevelFail();
    // Twice the 1.5 s that a completed level needs to load and start its successor, so a wrongly
    // scheduled level would show up.
    StepSeconds(3.f);
    EXPECT_EQ(events, (Strings{"load 1/5/0", "start 1/5/0", "fail 1/5/0"}));
    EXPECT_EQ(store().GetString("level_index"), "1");
    EXPECT_EQ(store().GetString("level_number"), "5");
}

TEST_F(LevelManagerTest, DestroyingTheManagerCancelsTheScheduledLevel) {
    LevelManager& manager = CreateManager(3);
    manager.LevelComplete();
    // 20 frames are 0.5 s, halfway to the scheduled load.
    Step(20);
    engine::Destroy(manager.gameObject());
    StepSeconds(3.f);
    EXPECT_EQ(events, (Strings{"load 0/1/0", "complete 0/1/0"}));
    // Progress was saved at the moment of completion, so it outlives the cancelled schedule.
    EXPECT_EQ(StoredIndex(), 1);
}

TEST_F(LevelManagerTest, TheFirstManagerStaysTheInstance) {
    LevelManager& first = CreateManager(2);
    LevelManager& second = CreateManager(2);
    EXPECT_EQ(LevelManager::Instance(), &first);
    engine::Destroy(first.gameObject());
    Step();
    // The instance is not handed on: it becomes null although a second manager is still alive.
    // That manager keeps working for code that holds a direct reference to it.
    EXPECT_EQ(LevelManager::Instance(), nullptr);
    second.LevelStart();
    EXPECT_EQ(events.back(), "start 0/1/0");
}

} // namespace
} // namespace Keystone::Scripts::LevelManagement
