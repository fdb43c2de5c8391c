/*
 * Checks the values the data manager keeps in the store: switches, counters, the first start, and
 * revenue carried over as text. Tests write to the store directly and read through the manager, or
 * the other way round, so that both the key and the stored form are covered. Raising some counters
 * also sends analytics events, which are read from a shared static log and therefore cleared
 * between phases. Tests that look at those events run a Step() first, because the attribution
 * services initialise in it.
 */
#include "publisher/services/VTDataManager.h"

#include "tests/publisher/PublisherFixture.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace Vantor {
namespace {

class VTDataManagerTest : public publisher_test::PublisherFixture {
protected:
    // The hub is built on the first call and reused afterwards. A test can therefore seed the
    // store before calling Data() and see how the hub treats values that were already there.
    VTDataManager& Data() {
        if (!VTManager::instance) {
            BuildHub();
        }
        return *VTManager::instance->dataManager;
    }
};

TEST_F(VTDataManagerTest, KeysCarryThePrefixAndTheVersionSoABareNameIsNotSeen) {
    VTDataManager& data = Data();
    EXPECT_EQ(data.GetKey(VTDataManager::LEVEL_WON), "LEVEL_WON1");

    // These decoys differ from the defaults, which are no wins and vibration on, so a getter that
    // looked at the bare name would give itself away.
    store().SetInt("LEVEL_WON", 7);
    store().SetInt("VIBRATION", 0);
    EXPECT_EQ(data.GetLevelWon(), 0);
    EXPECT_TRUE(data.GetVibration());

    data.IncrementLevelPlayed(true);
    EXPECT_EQ(store().GetInt("LEVEL_WON1"), std::optional<int>(1));
    EXPECT_EQ(store().GetInt("LEVEL_WON"), std::optional<int>(7)) << "the bare name is left alone";

    // A key is prefix, name and version joined without separators: "tpl_", "MAP" and 3 give
    // "tpl_MAP3".
    ADataManager other("tpl_", 3);
    EXPECT_EQ(other.GetKey("MAP"), "tpl_MAP3");
}

TEST_F(VTDataManagerTest, AFreshInstallHasEverySwitchOnAndEveryCounterAtZero) {
    const VTDataManager& data = Data();
    EXPECT_TRUE(data.GetVibration());
    EXPECT_TRUE(data.GetSoundEffect());
    EXPECT_TRUE(data.GetSoundMusic());
    EXPECT_TRUE(Data().GetGdprAds());
    EXPECT_TRUE(data.GetGdprAnalytics());
    // The getter falls back to "EN" without storing it, so HasLanguage() still tells a default
    // from a choice.
    EXPECT_EQ(data.GetLanguage(), "EN");
    EXPECT_FALSE(data.HasLanguage());
    EXPECT_TRUE(data.HasPlayerSample()) << "the A/B service draws one at once";
    EXPECT_EQ(data.GetPlayerGameCount(), 0);
    EXPECT_EQ(data.GetInterstitialsNb(), 0);
    EXPECT_EQ(data.GetRewardedsNb(), 0);
    EXPECT_EQ(data.GetLevelPlayed(), 0);
    EXPECT_EQ(data.GetLevelWon(), 0);
    // No stored revenue gives an empty map, not an empty optional; the latter is kept for text of
    // the wrong shape.
    EXPECT_EQ(Data().GetTallowRevenue(), (std::map<std::string, double>{}));
    // The first start is written while the hub is built, so hardly any time has passed; 2 leaves
    // room for a slow run.
    EXPECT_LE(data.GetDiffTimestamp(), 2);
}

TEST_F(VTDataManagerTest, OnlyAStoredOneIsOnAndTogglingAnyOtherValueStoresOne) {
    VTDataManager& data = Data();
    // Toggling goes by how the value reads, not by its number: 2 reads as off, so it becomes 1,
    // where arithmetic such as 1 - 2 would store -1.
    const struct {
        int stored;
        bool on;
        int afterToggle;
    } cases[] = {{1, true, 0}, {0, false, 1}, {2, false, 1}, {-1, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        for (std::string_view key : {VTDataManager::VIBRATION, VTDataManager::SOUNDEFFECT, VTDataManager::SOUNDMUSIC}) {
            store().SetInt(data.GetKey(key), c.stored);
        }
        EXPECT_EQ(data.GetVibration(), c.on);
        EXPECT_EQ(data.GetSoundEffect(), c.on);
        EXPECT_EQ(data.GetSoundMusic(), c.on);
        data.ToggleVibration();
        data.ToggleSoundEffect();
        data.ToggleSoundMusic();
        for (std::string_view key : {VTDataManager::VIBRATION, VTDataManager::SOUNDEFFECT, VTDataManager::SOUNDMUSIC}) {
            EXPECT_EQ(store().GetInt(data.GetKey(key)), std::optional<int>(c.afterToggle)) << key;
        }
    }
    // The consent switch follows the same rule, so a stray number in the store does not count as
    // agreement.
    store().SetInt(data.GetKey(VTDataManager::GDPR_ADS), 2);
    EXPECT_FALSE(data.GetGdprAds());
}

TEST_F(VTDataManagerTest, TheTenthAndFifteenthInterstitialsSendTheirMilestonesAndNoOtherDoes) {
    VTDataManager& data = Data();
    Step(); // the attribution services initialise
    std::vector<int> sentAt;
    for (int n = 1; n <= 21; ++n) {
        // Clearing in each round ties the lines counted below to increment n alone.
        engine::AnalyticsLog::Clear();
        data.IncrementInterstitialsNb();
        const std::string name = std::to_string(n) + "_interstitials_watched";
        const bool sent = Count("attribution", name) == 1;
        EXPECT_EQ(Count("events", "vt_" + name), sent ? 1 : 0) << n;
        // A milestone makes two lines, the plain name for attribution and the same name with "vt_"
        // for the events; any other increment must make none.
        EXPECT_EQ(engine::AnalyticsLog::Lines().size(), sent ? 2u : 0u) << n;
        if (sent) {
            sentAt.push_back(n);
        }
    }
    // The milestones in the tried range are 10, 15 and 20. The loop goes one further to show that
    // sending stops again after 20.
    EXPECT_EQ(sentAt, (std::vector<int>{10, 15, 20}));
    EXPECT_EQ(data.GetInterstitialsNb(), 21);

    // The log was last cleared before increment 21, which sent nothing, so the list below holds
    // only what these seven calls send.
    for (int n = 1; n <= 7; ++n) {
        data.IncrementRewardedsNb();
    }
    EXPECT_EQ(Events("attribution"), (std::vector<std::string>{"2_rewardeds_watched", "5_rewardeds_watched",
                                                                "7_rewardeds_watched"}));
}

TEST_F(VTDataManagerTest, FinishedGamesCountPlayedAndWonWithTheirMilestones) {
    VTDataManager& data = Data();
    Step();
    // A won game raises both counters. The played count reaches 1, which is a milestone for both
    // logs, while the finish itself goes to the events only.
    data.IncrementLevelPlayed(true);
    EXPECT_EQ(Events("attribution"), (std::vector<std::string>{"1_level_played"}));
    EXPECT_EQ(Events("events"), (std::vector<std::string>{"vt_1_level_played", "vt_level_finished"}))
        << "the first won game reaches no level milestone";

    engine::AnalyticsLog::Clear();
    data.IncrementLevelPlayed(false);
    EXPECT_EQ(data.GetLevelPlayed(), 2);
    EXPECT_EQ(data.GetLevelWon(), 1) << "a lost game counts as played only";
    EXPECT_EQ(Events("events"), (std::vector<std::string>{"vt_level_finished"}));

    engine::AnalyticsLog::Clear();
    // Wins go from 1 to 3 here and the games played from 2 to 4. Only the third win is a
    // milestone, and its event comes ahead of that game's own finish event.
    data.IncrementLevelPlayed(true);
    data.IncrementLevelPlayed(true);
    EXPECT_EQ(data.GetLevelWon(), 3);
    EXPECT_EQ(Events("attribution"), (std::vector<std::string>{"3_level_reached"}));
    EXPECT_EQ(Events("events"), (std::vector<std::string>{"vt_level_finished", "vt_3_level_reached",
                                                           "vt_level_finished"}));
}

// The store is a file another tool can edit: a counter at the top of its range stays there, one below 0
// counts from 0.
TEST_F(VTDataManagerTest, EditedCountersAreReadAndRaisedInTheirRange) {
    VTDataManager& data = Data();
    Step();
    // Each row ties a key to the call that raises it and the getter that reads it. LEVEL_PLAYED
    // uses a lost game and LEVEL_WON a won one, since only a win raises the latter.
    const struct {
        std::string_view key;
        std::function<void()> increment;
        std::function<int()> read;
    } counters[] = {
        {VTDataManager::PLAYER_LAUNCH_COUNT, [&] { data.IncrementPlayerLaunchCount(); },
         [&] { return data.GetPlayerLaunchCount(); }},
        {VTDataManager::PLAYER_GAME_COUNT, [&] { data.IncrementPlayerGameCount(); },
         [&] { return data.GetPlayerGameCount(); }},
        {VTDataManager::INTERSTITIALS_NB, [&] { data.IncrementInterstitialsNb(); },
         [&] { return data.GetInterstitialsNb(); }},
        {VTDataManager::REWARDEDS_NB, [&] { data.IncrementRewardedsNb(); }, [&] { return data.GetRewardedsNb(); }},
        {VTDataManager::LEVEL_PLAYED, [&] { data.IncrementLevelPlayed(false); }, [&] { return data.GetLevelPlayed(); }},
        {VTDataManager::LEVEL_WON, [&] { data.IncrementLevelPlayed(true); }, [&] { return data.GetLevelWon(); }},
    };
    for (const auto& counter : counters) {
        SCOPED_TRACE(counter.key);
        // One more than INT_MAX would overflow a signed int, which is undefined behaviour, so the
        // increment has to leave the value as it is.
        store().SetInt(data.GetKey(counter.key), INT_MAX);
        counter.increment();
        EXPECT_EQ(counter.read(), INT_MAX);
        EXPECT_EQ(store().GetInt(data.GetKey(counter.key)), std::optional<int>(INT_MAX));

        // The clamp applies to the increment as well as to the read: -40 counts as 0 and becomes
        // 1, not -39.
        store().SetInt(data.GetKey(counter.key), -40);
        EXPECT_EQ(counter.read(), 0);
        counter.increment();
        EXPECT_EQ(store().GetInt(data.GetKey(counter.key)), std::optional<int>(1));
    }
    // Now minus INT_MIN is more than an int can hold, so the difference has to be capped at
    // INT_MAX.
    store().SetInt(data.GetKey(VTDataManager::TIMESTAMP), INT_MIN);
    EXPECT_EQ(data.GetDiffTimestamp(), INT_MAX) << "a first start far in the past is as far as can be told";
}

TEST_F(VTDataManagerTest, TheFirstStartIsWrittenOnceAndNeverOverwritten) {
    // Seeded before the hub exists, as an earlier run would have left it; building the hub must
    // not replace it.
    store().SetInt("TIMESTAMP1", 1000);
    VTDataManager& data = Data();
    EXPECT_EQ(store().GetInt("TIMESTAMP1"), std::optional<int>(1000));
    EXPECT_GT(data.GetDiffTimestamp(), 1000000);

    store().DeleteAll();
    data.WriteFirstStart();
    const std::optional<int> first = store().GetInt("TIMESTAMP1");
    ASSERT_TRUE(first);
    EXPECT_NEAR(*first, VTDataManager::GetTimestamp(), 2);
    // Moved back by 50 so that a second write would show; the untouched value could equal the
    // current time and hide it.
    store().SetInt("TIMESTAMP1", *first - 50);
    data.WriteFirstStart();
    EXPECT_EQ(store().GetInt("TIMESTAMP1"), std::optional<int>(*first - 50));
}

TEST_F(VTDataManagerTest, RevenueCarryOverRoundTripsAndUnreadableTextGivesNothing) {
    VTDataManager& data = Data();
    data.SetTallowRevenue({{"ads_interstitial", 0.00012}, {"ads_banner", 0.5}});
    // The doubles are compared exactly, so the stored text must keep enough digits to give back
    // the same values.
    EXPECT_EQ(data.GetTallowRevenue(),
              (std::map<std::string, double>{{"ads_interstitial", 0.00012}, {"ads_banner", 0.5}}));
    // All three are valid JSON but not an object of numbers: a null, an array, and an object
    // holding a string. They give an empty optional, unlike text that cannot be parsed at all.
    for (const char* text : {"null", "[1,2]", "{\"a\":\"x\"}"}) {
        store().SetString("TALLOW_REVENUE1", text);
        EXPECT_FALSE(data.GetTallowRevenue()) << text;
    }
    store().SetString("TALLOW_REVENUE1", "not json");
    EXPECT_EQ(data.GetTallowRevenue(), (std::map<std::string, double>{})) << "unparsable text reads as the default";
}

TEST_F(VTDataManagerTest, DeleteAllWipesOnlyWhenForced) {
    VTDataManager& data = Data();
    // This key does not belong to the data manager, so its loss shows that a forced wipe empties
    // the whole store and not just the manager's own keys.
    store().SetString("level_number", "4");
    data.DeleteAll(false);
    EXPECT_TRUE(store().HasKey("level_number"));
    data.DeleteAll(true);
    EXPECT_FALSE(store().HasKey("level_number"));
}

} // namespace
} // namespace Vantor
