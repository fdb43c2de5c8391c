/*
 * Checks that values which belong together never reach the disk one without the other. Each test
 * installs a watched SQLite store in a temporary directory and, where a pair is at stake, sets a
 * hook that commits after every write and records what the file then holds. Once the states before
 * and after the action are taken out of that record, nothing may be left. The pairs are money and
 * upgrade level, level index and number, and money and target progress. The engine is reset before
 * the store is uninstalled, and both happen while the directory still exists.
 */
#include "economy/IncomeController.h"
#include "framework/levels/LevelManager.h"
#include "platform/core/SceneManager.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/SqliteStore.h"
#include "tests/economy/UpgradeFixture.h"
#include "tests/framework/levels/LevelFixture.h"
#include "tests/reliability/WatchedStore.h"
#include "tests/support/TempDirectory.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace reliability_test {
namespace {

using engine::SqliteStore;
using engine::test::TempDirectory;

// A kill may come after any write, with whatever was committed by then on the disk; the store is
// committed after each write, as a frame end or going to the background would.
WatchedStore& InstallWatchedStore(const TempDirectory& directory, SqliteStore::Commits commits) {
    auto watched = std::make_unique<WatchedStore>(std::make_unique<SqliteStore>(directory.Path(), commits));
    // The reference is taken before ownership moves to DeviceStore, and must not be used once the
    // store is uninstalled.
    WatchedStore& store = *watched;
    engine::DeviceStore::Install(std::move(watched));
    return store;
}

// When each write commits, two writes stay together only if the code under test groups them. When
// writes are batched, a commit coming between the two could still split them.
const std::pair<const char*, SqliteStore::Commits> kModes[] = {
    {"each write commits", SqliteStore::Commits::EachWrite},
    {"writes batched", SqliteStore::Commits::Batched}};

class PurchaseCommitTest : public economy_test::UpgradeFixture {
protected:
    // (money, slot level) as committed.
    static std::pair<float, int> Committed(const std::string& file) {
        // Reads the committed text from the file, not the live store, so pending writes do not
        // count. If either record is missing the result is (-1, -1), which matches no expected
        // state and so fails the test if it is ever seen.
        const auto money = CommittedText(file, "currency_data");
        const auto upgrades = CommittedText(file, "upgrade-data");
        if (!money || !upgrades) {
            return {-1.f, -1};
        }
        // Stays at -1 when no record carries the slot's id, which keeps a lost level apart from a
        // real one.
        int slot = -1;
        const nlohmann::json records = nlohmann::json::parse(*upgrades);
        for (const auto& record : records["data"]) {
            if (record["dataId"] == kSlotId) {
                slot = record["level"];
            }
        }
        return {nlohmann::json::parse(*money)["data"][0]["currentMoney"].get<float>(), slot};
    }
};

TEST_F(PurchaseCommitTest, ThePriceAndTheLevelItBuysAreCommittedTogether) {
    for (const auto& [what, commits] : kModes) {
        SCOPED_TRACE(what);
        TempDirectory directory;
        WatchedStore& store = InstallWatchedStore(directory, commits);
        roots.clear();
        Build({.slot = 1}, 200.f);
        // Puts the starting state on disk, so that the pair read next is (200, 1) and can be told
        // from a torn one.
        engine::DeviceStore::Commit();
        const std::string file = (directory.Path() / "prefs.db").string();
        const std::pair<float, int> before = Committed(file);
        ASSERT_EQ(before, std::make_pair(200.f, 1));

        std::set<std::pair<float, int>> seen;
        // The hook is set only after the starting state is committed, so the record covers the
        // purchase and nothing from the setup.
        store.afterWrite = [&] {
            engine::DeviceStore::Commit();
            seen.insert(Committed(file));
        };
        // The upgrade costs 50, so the click must lead from (200, 1) to (150, 2). Seeing (150, 1)
        // would mean money paid for nothing, and (200, 2) a free level.
        slotButton.button->onClick.Raise();
        store.afterWrite = nullptr;
        // Checked before the closing Commit(), so the one synced commit is the purchase's own.
        EXPECT_EQ(store.syncedCommits, 1) << "a purchase survives a power cut too";
        engine::DeviceStore::Commit();

        const std::pair<float, int> after = Committed(file);
        EXPECT_EQ(after, std::make_pair(150.f, 2));
        // Either valid state may have been recorded or not, and erasing an absent one does
        // nothing. Whatever is left is a mixture of the two.
        seen.erase(before);
        seen.erase(after);
        // The streamed text is evaluated only when the check fails, which means the set is not
        // empty and begin() can be read.
        EXPECT_TRUE(seen.empty()) << "a kill could keep the money of one state with the level of the other: $"
                                  << seen.begin()->first << " at slot level " << seen.begin()->second;
        // The engine goes first, then the store, and the directory at the end of the round. The
        // new scene is for the next mode, which starts from an empty directory.
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
        engine::SceneManager::CreateActiveScene("Game", 1);
    }
}

class LevelSaveCommitTest : public framework_test::LevelFixture {};

TEST_F(LevelSaveCommitTest, TheNextLevelsIndexAndNumberAreCommittedTogether) {
    for (const auto& [what, commits] : kModes) {
        SCOPED_TRACE(what);
        TempDirectory directory;
        WatchedStore& store = InstallWatchedStore(directory, commits);
        Keystone::Scripts::LevelManagement::LevelManager& manager = CreateManager(3);
        engine::DeviceStore::Commit();
        const std::string file = (directory.Path() / "prefs.db").string();
        // A dash stands for a key that is not on disk, so a first save with only one half written
        // shows up as, for example, ("1", "-").
        const auto committed = [&] {
            return std::make_pair(CommittedText(file, "level_index").value_or("-"),
                                  CommittedText(file, "level_number").value_or("-"));
        };
        std::set<std::pair<std::string, std::string>> seen;
        store.afterWrite = [&] {
            engine::DeviceStore::Commit();
            seen.insert(committed());
        };
        // Taken with the hook already set, which does no harm because reading the file writes
        // nothing.
        const auto before = committed();
        manager.LevelComplete();
        store.afterWrite = nullptr;
        engine::DeviceStore::Commit();

        // The index counts from 0 and the number from 1, so finishing the first level gives "1"
        // and "2".
        EXPECT_EQ(committed(), std::make_pair(std::string("1"), std::string("2")));
        seen.erase(before);
        seen.erase({"1", "2"});
        EXPECT_TRUE(seen.empty()) << "a kill could keep index " << seen.begin()->first << " with number "
                                  << seen.begin()->second;
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
        engine::SceneManager::CreateActiveScene("Game", 1);
    }
}

// A kill right after "level complete" must not make the player play the level again.
TEST_F(LevelSaveCommitTest, ACompletedLevelIsCommittedAndSyncedBeforeItIsAnnounced) {
    TempDirectory directory;
    // Batched is the harder mode here, since a write does not commit by itself: the save has to
    // commit before the event is raised.
    WatchedStore& store = InstallWatchedStore(directory, SqliteStore::Commits::Batched);
    Keystone::Scripts::LevelManagement::LevelManager& manager = CreateManager(3);
    engine::DeviceStore::Commit();
    const std::string file = (directory.Path() / "prefs.db").string();
    std::optional<std::string> announced;
    // Both start at values the checks refuse, so a listener that never ran fails the test too.
    int syncedBefore = -1;
    // The listener reads the file at the moment of the announcement, when a later commit can no
    // longer help. The subscription is held in a local so that it lasts through LevelComplete().
    const engine::Subscription listening = Keystone::Scripts::LevelManagement::LevelManager::OnLevelComplete.Add(
        [&](Keystone::Scripts::LevelManagement::Level&) {
            announced = CommittedText(file, "level_number");
            syncedBefore = store.syncedCommits;
        });
    manager.LevelComplete();
    EXPECT_EQ(announced, "2");
    EXPECT_EQ(syncedBefore, 1);
    engine::test::ResetEngine();
    engine::DeviceStore::Uninstall();
}

class PaidCoinCommitTest : public engine::test::SceneFixture {
protected:
    // Cleans up when a round ends early, say by an exception from the JSON reading. After a normal
    // run the loop has already done the same, so both calls have to stand being repeated.
    ~PaidCoinCommitTest() override {
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
    }
};

TEST_F(PaidCoinCommitTest, APaidCoinsMoneyAndItsTargetProgressAreCommittedTogether) {
    for (const auto& [what, commits] : kModes) {
        SCOPED_TRACE(what);
        TempDirectory directory;
        WatchedStore& store = InstallWatchedStore(directory, commits);
        // The fields are filled in between BeginBuild() and EndBuild(), so the components start
        // with these values and not with their defaults.
        scene().BeginBuild();
        engine::GameObject& object = scene().CreateObject("Economy");
        auto& data = object.AddComponent<Keystone::Scripts::Data::Management::DataController>();
        auto money = std::make_shared<Keystone::Scripts::Data::DataModel::CurrencyData>();
        money->name = "PlayerMoney";
        money->initialValue = 10.f;
        data.currencyDataWrapper.data = {money};
        object.AddComponent<Keystone::Scripts::Currency::CurrencyController>();
        auto& income = object.AddComponent<Controllers::IncomeController>();
        income.startMoney = 100.f;
        income.increaseData = {{1, 1, 50.f}};
        scene().EndBuild();
        engine::DeviceStore::Commit();

        const std::string file = (directory.Path() / "prefs.db").string();
        const auto committed = [&] {
            // A missing money record reads as -1 and missing progress as a dash, so half of a
            // first save cannot pass for a valid state.
            const auto record = CommittedText(file, "currency_data");
            return std::make_pair(
                record ? nlohmann::json::parse(*record)["data"][0]["currentMoney"].get<float>() : -1.f,
                CommittedText(file, "gain_target_money").value_or("-"));
        };
        const auto before = committed();
        std::set<std::pair<float, std::string>> seen;
        store.afterWrite = [&] {
            engine::DeviceStore::Commit();
            seen.insert(committed());
        };
        // Starting from 10, a gain of 5 must give 15 in money and "5" in progress. A pair of 15
        // with the old progress would mean a coin paid but not counted towards the target.
        income.SaveGainMoney(5.f);
        store.afterWrite = nullptr;
        engine::DeviceStore::Commit();

        EXPECT_EQ(committed(), std::make_pair(15.f, std::string("5")));
        seen.erase(before);
        // The final state has just been checked against its expected values, so it is read again
        // here rather than spelled out a second time.
        seen.erase(committed());
        EXPECT_TRUE(seen.empty()) << "a kill could keep $" << seen.begin()->first << " with target progress "
                                  << seen.begin()->second;
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
        engine::SceneManager::CreateActiveScene("Game", 1);
    }
}

} // namespace
} // namespace reliability_test
