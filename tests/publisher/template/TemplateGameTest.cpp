/*
 * Drives the template game through Home, Playing, Lose and Win and checks what each state leaves
 * behind: the visible menu, the map, the stored level and the hub's counts and events. The fixture
 * registers the map prefabs and builds the hub first; a test then calls BuildTemplate() and
 * Step(), after which the game has entered Home. Button presses and direct calls lead to the same
 * state changes, which the fixture records in order. Level and progress pass through the store
 * under versioned keys, so tests can set them before the scene wakes.
 */
#include "platform/core/Application.h"
#include "platform/core/Random.h"
#include "platform/resources/PrefabRegistry.h"
#include "platform/ui/Button.h"
#include "publisher/services/AdsManager.h"
#include "publisher/services/VTDataManager.h"
#include "publisher/template/DataManager.h"
#include "publisher/template/Game.h"
#include "publisher/template/Map.h"
#include "publisher/template/MenuGame.h"
#include "publisher/template/MenuHome.h"
#include "publisher/template/MenuLose.h"
#include "publisher/template/MenuWin.h"
#include "publisher/template/ResourcesManager.h"
#include "tests/publisher/PublisherFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <type_traits>
#include <string>
#include <vector>

namespace {

using Vantor::Game;
using States = Vantor::Game::States;

// Which map template an instance was built from.
class MapNumber : public engine::Component {
public:
    // Set by the prefab's builder to the index in its name. -1 stays outside the valid range of 0
    // to kMaps - 1.
    int number = -1;
};

// Used both to register the prefabs and to tell the resources manager how many there are, so the
// two cannot drift apart.
constexpr int kMaps = 5;

void RegisterMaps() {
    for (int i = 0; i < kMaps; ++i) {
        const std::string name = "Maps/Map" + std::to_string(i);
        // Registrations can still be there from an earlier test, so a name that is found is not
        // registered again.
        if (!engine::PrefabRegistry::Find(name)) {
            // The index is captured by value, because the builder runs later, when the loop
            // variable is gone.
            engine::PrefabRegistry::Register({name, [i](engine::GameObject& root) {
                                                  root.AddComponent<Vantor::Map>();
                                                  root.AddComponent<MapNumber>().number = i;
                                              }});
        }
    }
}

// The hub (with no ad units, so every interstitial step goes straight on), then the template.
class TemplateGameTest : public publisher_test::PublisherFixture {
protected:
    TemplateGameTest() {
        RegisterMaps();
        // The hub comes before the template, which reports its games to it. The step brings the
        // attribution services up, so later events are not held back.
        BuildHub();
        Step();
    }

    // The template's scene objects; level is stored before anything wakes.
    Game& BuildTemplate(int level = 1) {
        // Level 1 is left unstored, so tests that start there also exercise the default.
        if (level != 1) {
            store().SetInt("LEVEL1", level);
        }
        // Nothing wakes until EndBuild(), so the map settings, menus and buttons assigned in
        // between are in place when the components first run.
        scene().BeginBuild();
        engine::GameObject& managers = scene().CreateObject("Managers");
        data = &managers.AddComponent<Vantor::DataManager>();
        resources = &managers.AddComponent<Vantor::ResourcesManager>();
        resources->mapCount.numberMaps = kMaps;
        // Keeps the first map, number 0, out of the random picks, which leaves 1 to 4 of the five
        // maps.
        resources->ignoreFirstMapRandom = 1;
        engine::GameObject& gameObject = scene().CreateObject("Game");
        Game& game = gameObject.AddComponent<Game>();
        game.menuHome = Menu<Vantor::MenuHome>("MenuHome", home);
        game.menuGame = Menu<Vantor::MenuGame>("MenuGame", back);
        game.menuLose = Menu<Vantor::MenuLose>("MenuLose", retry);
        game.menuWin = Menu<Vantor::MenuWin>("MenuWin", next);
        scene().EndBuild();
        // The handler is attached after EndBuild() but before the first Step(), in which the game
        // enters Home, so the recorded list begins with Home.
        changes.clear();
        _changes = game.onStateChange.Add([this](States s) { changes.push_back(s); });
        return game;
    }

    template <typename M> M& Menu(const char* name, engine::Button*& button) {
        engine::GameObject& object = scene().CreateObject(name);
        button = &object.AddChild("Button").AddComponent<engine::Button>();
        M& menu = object.AddComponent<M>();
        // Picks the button field by menu type at compile time. The last branch takes any remaining
        // type as the win menu, so another kind of menu needs a branch of its own ahead of it.
        if constexpr (std::is_same_v<M, Vantor::MenuHome>) {
            menu.bPlay = button;
        } else if constexpr (std::is_same_v<M, Vantor::MenuGame>) {
            menu.bBack = button;
        } else if constexpr (std::is_same_v<M, Vantor::MenuLose>) {
            menu.bRetry = button;
        } else {
            menu.bNext = button;
        }
        return menu;
    }

    // Which of home, game, lose, win is shown.
    std::vector<bool> Shown(Game& game) const {
        return {game.menuHome->gameObject().ActiveSelf(), game.menuGame->gameObject().ActiveSelf(),
                game.menuLose->gameObject().ActiveSelf(), game.menuWin->gameObject().ActiveSelf()};
    }
    // -1 stands for a game without a map and matches no registered number.
    int MapShown(Game& game) const { return game.map ? game.map->GetComponent<MapNumber>()->number : -1; }
    // The fallback of -100 keeps a missing entry apart from a real count, including a stored 0.
    int Stored(const char* key) { return store().GetInt(key, -100); }

    Vantor::DataManager* data = nullptr;
    Vantor::ResourcesManager* resources = nullptr;
    engine::Button* home = nullptr;
    engine::Button* back = nullptr;
    engine::Button* retry = nullptr;
    engine::Button* next = nullptr;
    std::vector<States> changes;

private:
    // Declared after the list it fills, so it is destroyed before that list. Its handler captures
    // the fixture itself.
    engine::Subscription _changes;
};

TEST_F(TemplateGameTest, EachStateShowsItsMenuAndTellsTheHubWithTheStoredLevel) {
    Game& game = BuildTemplate(3);
    Step();
    EXPECT_EQ(game.state(), States::Home);
    EXPECT_EQ(Shown(game), (std::vector<bool>{true, false, false, false}));
    ASSERT_TRUE(game.map);

    struct Case {
        States to;
        std::vector<bool> shown;
        // The numbers are running totals after the step, not increments, and the cases build on
        // one another in order.
        int gamesStarted;
        int levelsPlayed;
        int levelsWon;
        int level;
    };
    const Case cases[] = {
        {States::Playing, {false, true, false, false}, 1, 0, 0, 3},
        {States::Lose, {false, false, true, false}, 1, 1, 0, 3},
        {States::Home, {true, false, false, false}, 1, 1, 0, 3},
        {States::Playing, {false, true, false, false}, 2, 1, 0, 3},
        {States::Win, {false, false, false, true}, 2, 2, 1, 4},
        {States::Home, {true, false, false, false}, 2, 2, 1, 4},
    };
    for (const Case& c : cases) {
        game.SetState(c.to);
        EXPECT_EQ(game.state(), c.to);
        EXPECT_EQ(Shown(game), c.shown) << static_cast<int>(c.to);
        EXPECT_EQ(Stored("VT_PLAYER_GAME_COUNT1"), c.gamesStarted) << static_cast<int>(c.to);
        // Read with a fallback of 0, because no game has finished yet in the first case and the
        // entry may not exist.
        EXPECT_EQ(store().GetInt("LEVEL_PLAYED1", 0), c.levelsPlayed) << static_cast<int>(c.to);
        EXPECT_EQ(store().GetInt("LEVEL_WON1", 0), c.levelsWon) << static_cast<int>(c.to);
        EXPECT_EQ(data->GetLevel(), c.level) << static_cast<int>(c.to);
    }
    const std::vector<nlohmann::json>& lines = engine::AnalyticsLog::Lines();
    int started = 0;
    for (const auto& line : lines) {
        if (line.at("name") == "vt_game_started") {
            // Both starts carry level 3: the loss keeps the level, and the win that raises it
            // comes after the second start.
            EXPECT_EQ(line.at("params").at("level"), 3);
            ++started;
        }
    }
    EXPECT_EQ(started, 2);
}

TEST_F(TemplateGameTest, WritingTheCurrentStateAgainRaisesNothingAndWinOrLoseNeedPlaying) {
    Game& game = BuildTemplate();
    Step();
    ASSERT_EQ(changes, std::vector<States>{States::Home});
    game.SetState(States::Home);
    // Outside Playing both calls are ignored. A win that got through would also raise the level to
    // 2, which is why the level is checked below.
    game.Win();
    game.Lose();
    EXPECT_EQ(changes, std::vector<States>{States::Home});
    EXPECT_EQ(game.state(), States::Home);
    EXPECT_EQ(data->GetLevel(), 1);

    game.SetState(States::Playing);
    game.Lose();
    game.Win(); // no longer playing
    EXPECT_EQ(changes, (std::vector<States>{States::Home, States::Playing, States::Lose}));
}

TEST_F(TemplateGameTest, TheButtonsGoThroughTheInterstitialStepToTheirStates) {
    Game& game = BuildTemplate();
    Step();
    // No ad unit is set up, so every interstitial step declines and goes on at once.
    // A menu hears its button from its first frame on screen.
    home->onClick.Raise();
    EXPECT_EQ(game.state(), States::Playing);
    Step();
    back->onClick.Raise();
    EXPECT_EQ(game.state(), States::Home);
    Step();
    home->onClick.Raise();
    // No step is needed before this, since the press above has already switched the game to
    // Playing.
    game.Lose();
    Step();
    retry->onClick.Raise();
    EXPECT_EQ(game.state(), States::Home);
    Step();
    home->onClick.Raise();
    game.Win();
    Step();
    next->onClick.Raise();
    EXPECT_EQ(game.state(), States::Home);
    EXPECT_EQ(data->GetLevel(), 2);
}

struct MapCase {
    int level;
    // A single number means that the level fixes the map, several mean a random pick among them.
    std::set<int> allowed;
};

class TemplateMapTest : public TemplateGameTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(TemplateMapTest, MapsInOrderThenAtRandomPastTheFirstKeptUntilAWin) {
    const MapCase& c = GetParam();
    // Seeding from the level makes the random pick the same on each run.
    engine::Random::SetSeed(static_cast<std::uint64_t>(c.level));
    Game& game = BuildTemplate(c.level);
    Step();
    const int first = MapShown(game);
    EXPECT_TRUE(c.allowed.count(first)) << "level " << c.level << " map " << first;
    // Back home after a loss builds the map again, the same one; a win clears the choice.
    for (int i = 0; i < 4; ++i) {
        game.SetState(States::Playing);
        game.Lose();
        game.SetState(States::Home);
        Step();
        EXPECT_EQ(MapShown(game), first) << "level " << c.level;
    }
    game.SetState(States::Playing);
    game.Win();
    // The kept choice is what brought the same map back after each loss. Clearing it on a win
    // frees the next level to choose anew.
    EXPECT_EQ(resources->mapLast, nullptr);
}

// Levels 1 to 5 take map level - 1, so level 3 shows map 2. Levels 9 and 40 lie past the five maps
// and pick at random without map 0, and level 0, which has no map in that order, does the same.
INSTANTIATE_TEST_SUITE_P(Levels, TemplateMapTest,
                         ::testing::Values(MapCase{1, {0}}, MapCase{3, {2}}, MapCase{5, {4}},
                                           MapCase{9, {1, 2, 3, 4}}, MapCase{40, {1, 2, 3, 4}},
                                           MapCase{0, {1, 2, 3, 4}}));

TEST_F(TemplateGameTest, ResetReplacesTheMapAndAsksForAnUnload) {
    Game& game = BuildTemplate();
    Step();
    // This reference turns false once its object is destroyed, which shows that the old map is
    // really gone and not merely hidden.
    const engine::Ref<Vantor::Map> first = game.map;
    game.Reset();
    Step();
    EXPECT_FALSE(first);
    ASSERT_TRUE(game.map);
    EXPECT_NE(game.map.Get(), nullptr);
    int maps = 0;
    for (auto* map : scene().FindObjectsOfType<Vantor::Map>()) {
        (void)map;
        ++maps;
    }
    EXPECT_EQ(maps, 1);
}

TEST_F(TemplateGameTest, TheStoreKeysAndDefaults) {
    BuildTemplate();
    Step();
    EXPECT_EQ(data->GetLevel(), 1);
    EXPECT_EQ(data->GetPseudo(), "Player");
    EXPECT_EQ(data->GetNumCharacter(), -1);
    EXPECT_FALSE(data->IsUnlockNumCharacter(2));
    EXPECT_TRUE(data->IsUnlockNumCharacter(0));
    data->SetPseudo("Ana");
    data->SetNumCharacter(2);
    data->UnlockNumCharacter(2);
    EXPECT_EQ(data->NextLevel(), 2);
    EXPECT_EQ(store().GetString("PSEUDO1", ""), "Ana");
    EXPECT_EQ(store().GetInt("NUMCHARACTER1", 0), 2);
    // The character number goes in front of the version, so character 2 at version 1 becomes
    // NUMCHARACTER21, while the chosen character sits under NUMCHARACTER1.
    EXPECT_EQ(store().GetInt("NUMCHARACTER21", 0), 1);
    // Character 0 has a stored entry too, although the test unlocks only character 2.
    EXPECT_EQ(store().GetInt("NUMCHARACTER01", 0), 1);
    EXPECT_EQ(store().GetInt("LEVEL1", 0), 2);
    EXPECT_FALSE(store().HasKey("LEVEL"));
    // The previous level never goes below 1.
    EXPECT_EQ(data->PrevLevel(), 1);
    EXPECT_EQ(data->PrevLevel(), 1);
    // A level at its limit stays there.
    store().SetInt("LEVEL1", std::numeric_limits<int>::max());
    // One more would overflow a signed int, which is undefined behaviour, so the level has to be
    // held before the addition.
    EXPECT_EQ(data->NextLevel(), std::numeric_limits<int>::max());
}

TEST_F(TemplateGameTest, SavesOnQuitAndPauseButNotOnResume) {
    BuildTemplate();
    Step();
    int saves = 0;
    engine::Subscription counting = data->onSave.Add([&saves] { ++saves; });
    // The argument tells going to the background (true) from coming back (false), and only the
    // former saves. Quitting adds the second save.
    engine::Application::pausing.Raise(true);
    EXPECT_EQ(saves, 1);
    engine::Application::pausing.Raise(false);
    EXPECT_EQ(saves, 1);
    engine::Application::quitting.Raise();
    EXPECT_EQ(saves, 2);
}

} // namespace
