/*
 * Runs the game headless from its first scene and checks levels, screens, saving, upgrades,
 * advertisements, sound, haptics and gravity as a player meets them. Launch installs a device
 * store and loads scene 0, and RunToGameScene steps frames until the game scene is active. The
 * tests then tap buttons or raise events, step time, and read the screens, the store and the
 * recording devices. Much of this state is static and outlives a scene, so tests that launch
 * several times reset the engine between their cases. The GameConfig tests at the end load data
 * without a scene.
 */
#include "content/framework/GameConfig.h"
#include "content/gameplay/stage/StageData.h"
#include "content/scenes/GameBuildList.h"
#include "economy/IncomeController.h"
#include "economy/UIIncomePopupController.h"
#include "framework/currency/CurrencyController.h"
#include "framework/data/DataManager.h"
#include "framework/currency/MoneyText.h"
#include "framework/levels/LevelManager.h"
#include "framework/tools/Haptic.h"
#include "framework/ui/UIFailCanvas.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIStartCanvas.h"
#include "framework/ui/UIWinCanvas.h"
#include "content/screens/StudioSounds.h"
#include "content/kit/SaveNotice.h"
#include "platform/physics/BoxCollider.h"
#include "gameplay/stage/DoorActionController.h"
#include "gameplay/stage/FunnelController.h"
#include "gameplay/stage/RopeSpawner.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/DataError.h"
#include "platform/rope/Rope.h"
#include "platform/sdk/AdSdk.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/TestAdNetwork.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "publisher/services/AdsManager.h"
#include "publisher/services/VTBootstrapper.h"
#include "publisher/services/VTManager.h"
#include "screens/AudioManager.h"
#include "screens/SettingsController.h"
#include "tests/support/AssetsCopy.h"
#include "economy/PlayerUpgradeController.h"
#include "economy/UpgradeButton.h"
#include "gameplay/machine/Slot.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDirectory.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;
using Keystone::Scripts::UI::UIManager;
using Keystone::Scripts::UI::UIView;

// The two scenes as the app runs them: the build list, the start-up hook and scene 0 loaded before the
// first frame.
class GameScenesTest : public engine::test::SceneFixture {
protected:
    // Clears what an earlier test in the same process may have left in the engine's static state.
    GameScenesTest() { engine::test::ResetEngine(); }
    // The engine goes first, while the store it may still write to is installed.
    ~GameScenesTest() override {
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
    }

    // The store is installed before scene 0 loads, because start-up already reads and writes saved
    // values. Ownership passes to DeviceStore. The default is an empty memory store, so a plain
    // Launch is a first run.
    void Launch(std::unique_ptr<engine::KeyValueStore> store = std::make_unique<engine::MemoryStore>()) {
        engine::DeviceStore::Install(std::move(store));
        engine::SceneManager::SetBuildList(GameBuildList());
        engine::SceneManager::LoadScene(0);
    }

    // A player who has finished the hint steps: play is not paused by a hint.
    void LaunchWithHintsSeen() {
        auto store = std::make_unique<engine::MemoryStore>();
        Launch(std::move(store));
        // Saved after Launch and not put in the store beforehand: a store without the first-run
        // mark is treated as an older install and starts over, which could wipe them. No frame has
        // been stepped yet, so the game scene finds them set.
        for (const char* key : {"SlotUnlock", "TapToSpeed", "SwerveFunnel", "TapDrop"}) {
            Keystone::Scripts::Data::Management::DataManager::Save(key, true);
        }
    }

    // Frames until the game scene is active.
    void RunToGameScene() {
        // Stops after 200 frames, so a start-up that hangs becomes a failure and not an endless
        // loop. The assertion after the loop leaves this helper only; the calling test goes on.
        for (int i = 0; i < 200 && engine::SceneManager::ActiveScene().BuildIndex() != 1; ++i) {
            Step();
        }
        ASSERT_EQ(engine::SceneManager::ActiveScene().Name(), "Game");
        Step(); // its first frame
    }

    static engine::KeyValueStore& Store() { return engine::DeviceStore::Get(); }
    // Wants the view active and its alpha at exactly 1, so a view that is still fading in or out
    // does not count as shown. A null view gives false.
    static bool Shown(const UIView* view) {
        return view && view->gameObject().ActiveSelf() && view->AlphaGroup()->Alpha() == 1.f;
    }
    // Gives an empty string when the object or its Text is missing, so a wrong name turns up as a
    // failed comparison and not as a null access.
    static std::string TextOf(const char* objectName) {
        engine::GameObject* object = engine::SceneManager::ActiveScene().Find(objectName);
        return object && object->GetComponent<engine::Text>()
                   ? object->GetComponent<engine::Text>()->GetText()
                   : "";
    }

    // A tap on the button the way a player makes it: down, then up in the next frame.
    void Tap(const engine::Button& button) {
        // Corners 0 and 2 lie opposite each other, so their average is the middle: (100, 200) and
        // (300, 260) give (200, 230). The cast is there because Of takes a non-const object; the
        // button is not changed.
        const auto corners =
            engine::RectTransform::Of(const_cast<engine::GameObject&>(button.gameObject())).GetWorldCorners();
        const glm::vec2 center = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
        engine::Input::PushDown(center);
        Step();
        engine::Input::PushUp(center);
        Step();
    }
};

// Uses a real store on disk and reads the file again afterwards, so it proves that the values were
// written out and not merely held in memory.
TEST_F(GameScenesTest, AFirstHeadlessRunLeavesTheFirstStartValuesInTheDeviceFile) {
    engine::test::TempDirectory dir;
    Launch(std::make_unique<engine::SqliteStore>(dir.Path()));
    Step(400);
    ASSERT_EQ(engine::SceneManager::ActiveScene().BuildIndex(), 1);
    // The running game and its store are closed before a second store opens the same directory, so
    // what is read below comes from the file.
    engine::test::ResetEngine();
    engine::DeviceStore::Uninstall();

    const float initialMoney = GameConfig::Load().money.initialValue;
    const engine::SqliteStore file(dir.Path());
    EXPECT_EQ(file.GetInt("first-run-v1.1.2"), std::optional<int>(1));
    EXPECT_EQ(file.GetString("level_number"), "1");
    // One set of switches, on until the player turns one off: no second copy under the studio's keys.
    EXPECT_FALSE(file.GetString("audio-settings"));
    EXPECT_FALSE(file.GetString("haptic-settings"));
    EXPECT_EQ(file.GetString("settings-first-run"), "True");
    // A missing entry is parsed as JSON null, so the checks below fail on it without reading an
    // empty optional.
    const nlohmann::json money = nlohmann::json::parse(file.GetString("currency_data").value_or("null"));
    EXPECT_EQ(money["DataKey"], "currency_data");
    EXPECT_EQ(money["data"][0]["currentMoney"].get<float>(), initialMoney);
    EXPECT_EQ(money["data"][0]["initialValue"].get<float>(), initialMoney);
}

TEST_F(GameScenesTest, AnInstallWithDataOfAnOlderBuildStartsOverOnceThenKeepsItsProgress) {
    // Both cases start from the same older save at level 3 and differ only in the first-run mark.
    // Without it the game starts over at level 1; with it level 3 is kept.
    const struct {
        bool marked;
        const char* levelNumber;
    } cases[] = {{false, "1"}, {true, "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelNumber);
        auto store = std::make_unique<engine::MemoryStore>();
        store->SetString("level_number", "3");
        store->SetString("audio-settings", "False");
        store->SetString("settings-first-run", "True");
        if (c.marked) {
            store->SetInt("first-run-v1.1.2", 1);
        }
        Launch(std::move(store));
        RunToGameScene();
        // The expected SOUNDEFFECT1 is 0 when the save is kept, since its sound was off, and
        // absent when the save is wiped. The old key is gone either way.
        EXPECT_EQ(Store().GetString("level_number"), c.levelNumber);
        // The older save's sound switch is carried over to the one shared switch, or wiped with the rest.
        EXPECT_EQ(Store().GetInt("SOUNDEFFECT1"), c.marked ? std::optional<int>(0) : std::nullopt);
        EXPECT_FALSE(Store().GetString("audio-settings"));
        EXPECT_EQ(TextOf("LevelLabel"), std::string("Level ") + c.levelNumber);
        // The next case launches with a store of its own, so the static state of this run has to
        // go first.
        engine::test::ResetEngine();
    }
}

TEST_F(GameScenesTest, TheHubComesBeforeTheFirstSceneStaysAcrossLoadsAndDeclinesInterstitials) {
    Launch();
    // Read before any frame has been stepped, so the hub must already exist when Launch returns.
    Vantor::VTManager* hub = Vantor::VTManager::instance.Get();
    ASSERT_NE(hub, nullptr) << "made by the start-up hook";
    EXPECT_EQ(&hub->gameObject().scene(), &engine::SceneManager::PersistentScene());
    ASSERT_TRUE(hub->adsManager);

    // A declined interstitial must still run the caller's action, exactly once, or whatever waits
    // on it would hang. The call with an empty action checks that there need not be one.
    int actions = 0;
    EXPECT_FALSE(hub->adsManager->ShowInterstitial([&] { ++actions; }, -1.f, false));
    EXPECT_EQ(actions, 1) << "declined: the action runs at once";
    EXPECT_FALSE(hub->adsManager->ShowInterstitial({}, -1.f, false));

    // Handles, not addresses: a destroyed object's memory may hold its successor.
    const engine::Ref<Vantor::VTManager> first(*hub);
    const engine::Ref<Vantor::AdsManager> ads = hub->adsManager;
    // Runs the start-up hook a second time. The step gives the extra hub a frame in which to
    // remove itself, and the first one must stay the instance.
    Vantor::VTBootstrapper::ExecuteVTManager();
    Step();
    ASSERT_TRUE(first) << "a second hub removes itself";
    EXPECT_EQ(Vantor::VTManager::instance.Id(), first.Id());
    EXPECT_EQ(engine::SceneManager::PersistentScene().FindObjectsOfType<Vantor::VTManager>().size(), 1u);

    RunToGameScene();
    // Loads the game scene again over itself. The hub lives in the persistent scene, so both it
    // and its AdsManager must keep their ids.
    engine::SceneManager::LoadScene(1);
    Step(2);
    ASSERT_TRUE(first);
    ASSERT_TRUE(ads);
    EXPECT_EQ(Vantor::VTManager::instance.Id(), first.Id());
    EXPECT_EQ(first->adsManager.Id(), ads.Id());
}

TEST_F(GameScenesTest, PlayStartsTheLevelAndTheScreensFollowTheirFlags) {
    LaunchWithHintsSeen();
    RunToGameScene();
    // Gives the screens time to fade in, since Shown wants full alpha.
    StepSeconds(0.5f);
    UIManager& screens = UIManager::Instance();
    EXPECT_TRUE(Shown(screens.StartCanvas()));
    EXPECT_TRUE(Shown(screens.LevelCanvas()));
    EXPECT_TRUE(Shown(screens.CurrencyCanvas()));
    EXPECT_FALSE(screens.WinCanvas()->gameObject().ActiveSelf());
    EXPECT_FALSE(screens.FailCanvas()->gameObject().ActiveSelf());
    EXPECT_FALSE(screens.TutorialCanvas()->gameObject().ActiveSelf());
    EXPECT_EQ(TextOf("LevelLabel"), "Level 1");
    const float startingMoney = GameConfig::Load().money.initialValue;
    EXPECT_EQ(TextOf("Amount"), Keystone::Scripts::Currency::MoneyText::GeneralDollars(startingMoney));

    // The list is declared before the subscription that writes to it, so the subscription is
    // destroyed first and cannot call into a list that is gone.
    std::vector<int> started;
    const engine::Subscription watch =
        LevelManager::OnLevelStart.Add([&](Level& level) { started.push_back(level.LevelNumber()); });
    auto* start = dynamic_cast<Keystone::Scripts::UI::UIStartCanvas*>(screens.StartCanvas());
    Tap(*start->playButton);
    // A single entry proves both the number of the level and that one tap starts it once.
    EXPECT_EQ(started, std::vector<int>{1});
    StepSeconds(1.f);
    EXPECT_FALSE(screens.StartCanvas()->gameObject().ActiveSelf());
    EXPECT_TRUE(Shown(screens.LevelCanvas()));
    EXPECT_TRUE(Shown(screens.CurrencyCanvas()));
    EXPECT_TRUE(Shown(screens.TutorialCanvas())) << "level 1 shows the hint";

    // Money earned in the world floats up as "+$N" over the place it was earned and goes. The starting
    // money is spent first, as the first hint has the player do, so no upgrade hint pauses the rise.
    auto& currency = Keystone::Scripts::Currency::CurrencyController::Instance();
    // Empties the purse, so that the counter afterwards shows the earned $2.5 alone.
    currency.RemoveMoney(startingMoney);
    // Text components are counted before and after the pay-out to show that exactly one label
    // appears.
    const std::size_t before = engine::SceneManager::ActiveScene().FindObjectsOfType<engine::Text>().size();
    currency.AddMoneyForSlotObject(2.5f, glm::vec3(0.f));
    const std::size_t texts = engine::SceneManager::ActiveScene().FindObjectsOfType<engine::Text>().size();
    EXPECT_EQ(texts, before + 1);
    EXPECT_EQ(TextOf("Amount"), "$2.5");
    engine::GameObject* label = engine::SceneManager::ActiveScene().Find("MoneyEarnText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "+$2.5");
    const glm::vec3 from = label->transform().Position();
    ASSERT_NE(engine::Camera::Main(), nullptr);
    // The label is a screen object over a world point, so the expected place comes from the
    // camera's own projection. The world origin falls on x = 270, the middle of a screen 540 wide.
    const glm::vec3 origin = engine::Camera::Main()->WorldToScreenPoint(glm::vec3(0.f));
    EXPECT_NEAR(from.x, origin.x, 0.5f) << "over the world point, on the 540 x 960 screen";
    EXPECT_NEAR(from.y, origin.y, 0.5f);
    EXPECT_NEAR(from.x, 270.f, 0.5f);
    // The handle turns empty when the label is destroyed, whereas the raw pointer above would
    // simply dangle.
    const engine::Ref<engine::GameObject> handle = *label;

    // Pay-outs while it is up add to the one label, which counts up to their sum (short of the first
    // price, whose hint would stop the clock).
    Step(3);
    // Both pay-outs come while the first label is up, so it has to count to 2.5 + 1 + 1 = 4.5 and
    // the number of texts must not grow.
    currency.AddMoneyForSlotObject(1.f, glm::vec3(1.f, 0.f, 0.f));
    currency.AddMoneyForSlotObject(1.f, glm::vec3(-1.f, 0.f, 0.f));
    StepSeconds(0.5f);
    EXPECT_EQ(engine::SceneManager::ActiveScene().FindObjectsOfType<engine::Text>().size(), texts);
    EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "+$4.5");
    EXPECT_GT(label->transform().Position().y, from.y) << "it rises";
    // Together with the half second already stepped, this runs past earnTextTime counted from the
    // last pay-out.
    StepSeconds(currency.earnTextTime);
    EXPECT_FALSE(handle) << "gone a moment after the last pay-out";
}

// NEXT goes on to the level that came by itself underneath: no reloaded scene, so not one frame of a
// machine or cards set back to their first state, and no second start screen.
TEST_F(GameScenesTest, NextUncoversTheNextLevelAlreadySetUpAndRetryReloadsTheScene) {
    LaunchWithHintsSeen();
    RunToGameScene();
    Tap(*dynamic_cast<Keystone::Scripts::UI::UIStartCanvas*>(UIManager::Instance().StartCanvas())
             ->playButton);
    auto& currency = Keystone::Scripts::Currency::CurrencyController::Instance();
    // Enough money for the slot that is bought next, so that the level ends in a state that
    // differs from a fresh scene.
    currency.AddMoney(1000.f);
    engine::Scene& scene = engine::SceneManager::ActiveScene();
    scene.FindObjectOfType<Controllers::PlayerUpgradeController>()->UpgradeSlot();
    // Searches the scene again at each call, so it sees the current state of the slots. It holds a
    // reference to this scene and must not be called after a reload.
    const auto unlocked = [&scene] {
        int n = 0;
        for (const Gameplay::MainSlotMachine::Slot* slot : scene.FindObjectsOfType<Gameplay::MainSlotMachine::Slot>()) {
            n += slot->IsUnlocked() ? 1 : 0;
        }
        return n;
    };
    const int slots = unlocked();
    ASSERT_EQ(slots, 4) << "three slots to start with and one bought";
    // The label is remembered as text, so the frame loop below can tell a card that was set back
    // to its first state even if the slots were right.
    const std::string slotLevel = scene.Find("SlotButton")->transform().Find("LevelText")->gameObject()
                                      .GetComponent<engine::Text>()->GetText();

    LevelManager::Instance()->LevelComplete();
    EXPECT_EQ(Store().GetString("level_number"), "2");
    // A handle and not a pointer: it stays set while the scene lives and so shows in the loop that
    // NEXT did not reload it.
    const engine::Ref<UIManager> before(UIManager::Instance());
    auto* win = dynamic_cast<Keystone::Scripts::UI::UIWinCanvas*>(before->WinCanvas());
    // The next button appears after a delay, but the next level does not load until about a second
    // after completion, so this moment lies between the two.
    StepSeconds(0.7f);
    ASSERT_TRUE(win->nextButton->gameObject().ActiveInHierarchy()) << "after its delay";
    Tap(*win->nextButton);
    EXPECT_TRUE(Shown(win)) << "the next level has not started yet: the result stays over it";

    // Every frame the result does not cover in full shows the next level as the player left it.
    int uncovered = 0;
    // A result that has started to fade is no longer Shown, so frames where the level is only
    // partly covered are checked as well. Those are the frames in which a reset would be seen.
    for (int frame = 0; frame < 200; ++frame) {
        Step();
        ASSERT_TRUE(before) << "the same scene";
        if (Shown(win)) {
            continue;
        }
        ++uncovered;
        ASSERT_EQ(LevelManager::Instance()->ActiveLevel()->LevelNumber(), 2) << "frame " << frame;
        ASSERT_EQ(unlocked(), slots) << "frame " << frame;
        ASSERT_EQ(scene.Find("SlotButton")->transform().Find("LevelText")->gameObject()
                      .GetComponent<engine::Text>()->GetText(),
                  slotLevel)
            << "frame " << frame;
        ASSERT_FALSE(UIManager::Instance().StartCanvas()->gameObject().ActiveSelf()) << "frame " << frame;
    }
    // Without this the loop could pass by never having checked a frame.
    EXPECT_GT(uncovered, 0);
    EXPECT_FALSE(win->gameObject().ActiveSelf()) << "gone once the next level runs";
    EXPECT_EQ(TextOf("LevelLabel"), "Level 2");

    // Without NEXT the result goes by itself a few seconds after it opened.
    LevelManager::Instance()->LevelComplete();
    // Looks 0.2 seconds before the result should go and again 0.4 seconds after, which leaves the
    // rest for the fade.
    StepSeconds(win->keepSeconds - 0.2f);
    EXPECT_TRUE(win->gameObject().ActiveSelf());
    StepSeconds(0.6f);
    EXPECT_FALSE(win->gameObject().ActiveSelf());

    // Level 2 has been completed by now, so the failed level must be number 3, reported once.
    std::vector<int> failed;
    const engine::Subscription watch =
        LevelManager::OnLevelFail.Add([&](Level& level) { failed.push_back(level.LevelNumber()); });
    const engine::Ref<UIManager> second(UIManager::Instance());
    dynamic_cast<Keystone::Scripts::UI::UIFailCanvas*>(second->FailCanvas())->RestartLevel();
    EXPECT_EQ(failed, std::vector<int>{3});
    // The restart reloads the scene. The old manager's handle is then empty, and the ids are
    // compared because a new object may sit at the old address.
    Step(2);
    EXPECT_FALSE(second);
    EXPECT_NE(UIManager::Instance().Id(), second.Id());
    EXPECT_EQ(LevelManager::Instance()->ActiveLevel()->LevelNumber(), 3) << "the same level again";
    EXPECT_EQ(Store().GetString("level_number"), "3");
}

TEST_F(GameScenesTest, APlayerIsToldWhenProgressCannotBeSaved) {
    Launch();
    RunToGameScene();
    const SaveNotice* notice = engine::SceneManager::ActiveScene().FindObjectOfType<SaveNotice>();
    ASSERT_TRUE(notice && notice->banner && notice->text);
    const engine::GameObject* banner = notice->banner.Get();
    EXPECT_FALSE(banner->ActiveInHierarchy());
    // The event is raised by hand, so no store has to fail; the reason passed here must turn up in
    // the banner's text.
    engine::DeviceStore::savingHeld.Raise("the disk is full");
    Step();
    EXPECT_TRUE(banner->ActiveInHierarchy());
    EXPECT_EQ(notice->text->GetText(), "Can't save: the disk is full");
    // Longer than the banner stays up, after which it must have hidden itself.
    StepSeconds(5.f);
    EXPECT_FALSE(banner->ActiveInHierarchy()) << "it does not stay in the way of play";
}

// The start screen takes a press from its first frame, before the level's rope exists and before every
// component of the level has had a frame: a level started at any of these moments still ends.
TEST_F(GameScenesTest, PlayPressedAtAnyMomentAfterTheScreenAppearsStartsALevelThatEnds) {
    // The frames here last 1/40 second, so the second case presses after one frame and the third
    // after two.
    const struct {
        const char* name;
        float pressAfter; // seconds after the game scene appears; 0 is before its first frame
    } cases[] = {{"before the first frame", 0.f}, {"after the first frame", 1.f / 40.f},
                 {"0.05 s", 0.05f},         {"0.1 s", 0.1f},
                 {"0.5 s", 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchWithHintsSeen(); // the slot hint would otherwise hold level 1 for a tap on SLOTS
        // Written out because RunToGameScene steps one frame more, and the first case must press
        // before the game scene has had any.
        for (int i = 0; i < 200 && engine::SceneManager::ActiveScene().BuildIndex() != 1; ++i) {
            Step();
        }
        ASSERT_EQ(engine::SceneManager::ActiveScene().BuildIndex(), 1);
        StepSeconds(c.pressAfter);
        std::vector<int> stages;
        int completed = 0;
        const engine::Subscription stageWatch =
            LevelManager::OnLevelStageComplete.Add([&](Level& level) { stages.push_back(level.LevelStageNumber()); });
        const engine::Subscription completeWatch = LevelManager::OnLevelComplete.Add([&](Level&) { ++completed; });
        auto* start = dynamic_cast<Keystone::Scripts::UI::UIStartCanvas*>(UIManager::Instance().StartCanvas());
        ASSERT_NE(start, nullptr);
        // Sent straight to the button, since Tap would step frames between down and up and shift
        // the moment being tested.
        start->playButton->PointerDown(0);
        start->playButton->PointerUp(0, true);

        // Stage one needs nothing of the player; stage two releases coins while a finger is held.
        bool held = false;
        // At 40 frames a second this allows two minutes, so a level that never ends fails the
        // count below and does not hang the run.
        for (int frame = 0; frame < 40 * 120 && completed == 0; ++frame) {
            // The finger goes down once, in the first frame after stage one is reported, and stays
            // down until the level is over.
            if (!held && !stages.empty()) {
                engine::Input::PushDown({270.f, 300.f});
                held = true;
            }
            Step();
        }
        // Lifts the finger again so that the next case does not begin with it held. Nothing was
        // pressed if stage one never ended.
        if (held) {
            engine::Input::PushUp({270.f, 300.f});
        }
        EXPECT_EQ(stages, std::vector<int>{1}) << "stage one ends exactly once";
        EXPECT_EQ(completed, 1) << "the level completes";
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
    }
}

// Gravity belongs to the scene's physics world: Next tapped while the income pop-up has it lowered, or
// while stage two's gravity is set, must not hand either to the next scene (or to its game manager and
// pop-up, which take the gravity they find as their default).
TEST_F(GameScenesTest, ANewSceneStartsWithTheDefaultGravityWhateverTheLastOneSet) {
    // Both cases leave a gravity other than the default behind: the pop-up's own, or the custom
    // one that stage two sets.
    const struct {
        const char* name;
        bool popupOpen;
    } cases[] = {{"the income pop-up open", true}, {"stage two's gravity", false}};
    const GameConfig config = GameConfig::Load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchWithHintsSeen(); // no hint stops the clock
        RunToGameScene();
        // Asks for the active scene at each call, so after a reload it reads the new scene's
        // physics world.
        const auto world = [] { return engine::SceneManager::ActiveScene().System<engine::PhysicsWorld>().Gravity(); };
        const glm::vec3 defaultGravity = world();
        // Checked first, because the later comparisons would mean nothing if the scene had started
        // with a changed gravity.
        ASSERT_EQ(defaultGravity, engine::Physics::DefaultGravity());
        Tap(*dynamic_cast<Keystone::Scripts::UI::UIStartCanvas*>(UIManager::Instance().StartCanvas())->playButton);
        // Ending stage one sets the custom gravity. In the first case the completed target then
        // opens the pop-up, which replaces it with kOpenGravity, so the level ends while that is
        // in force.
        LevelManager::Instance()->LevelStageComplete();
        EXPECT_EQ(world(), config.levels.customGravity);
        if (c.popupOpen) {
            Controllers::IncomeController::OnCompleteTargetMoney.Raise(100.f);
            EXPECT_EQ(world(), UI::UIIncomePopupController::kOpenGravity);
        }
        LevelManager::Instance()->LevelComplete();
        // Long enough for the next button to appear; tapping it and waiting another second brings
        // the next level in.
        StepSeconds(0.7f);
        auto* win = dynamic_cast<Keystone::Scripts::UI::UIWinCanvas*>(UIManager::Instance().WinCanvas());
        ASSERT_TRUE(win->nextButton->gameObject().ActiveInHierarchy());
        Tap(*win->nextButton);
        StepSeconds(1.f);
        EXPECT_EQ(world(), defaultGravity) << "the next level";

        // A scene loaded again takes the right default too: the next level loads with it.
        dynamic_cast<Keystone::Scripts::UI::UIFailCanvas*>(UIManager::Instance().FailCanvas())->RestartLevel();
        // The reload needs frames to take place, after which the gravity read belongs to the new
        // scene.
        Step(2);
        EXPECT_EQ(world(), defaultGravity) << "the new scene";
        // Repeats the stage change in the reloaded scene. A game manager that had taken a wrong
        // gravity as its default would put that back when the next level loads, a second after
        // completion.
        Tap(*dynamic_cast<Keystone::Scripts::UI::UIStartCanvas*>(UIManager::Instance().StartCanvas())->playButton);
        LevelManager::Instance()->LevelStageComplete();
        LevelManager::Instance()->LevelComplete();
        StepSeconds(1.1f);
        EXPECT_EQ(world(), defaultGravity) << "the next level of the new scene";
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
    }
}

// Found by the bot: a level 42 whose income target completes during stage two. The pop-up's gravity
// dip set coins bouncing back through positive doors, which multiplied them for ever.
// A coin counts at a door wherever it crosses the drawn panel: the panel's trigger spans the door's size.
TEST_F(GameScenesTest, EveryDoorsTriggerSpansTheDoor) {
    // Walks the doors of the running scene, so the size is checked after the prefab, the layout
    // and the parents' scales have all had their say.
    LaunchWithHintsSeen();
    RunToGameScene();
    const StageData& data = StageData::Shipped();
    const auto doors = engine::SceneManager::ActiveScene().FindObjectsOfType<Controllers::Door::DoorActionController>();
    // An empty list would let the loop below pass without checking a door.
    ASSERT_FALSE(doors.empty());
    for (const auto* door : doors) {
        SCOPED_TRACE(door->gameObject().Name());
        const auto* trigger = door->targetObject->gameObject().GetComponent<engine::BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->IsTrigger());
        // The collider's size is local, so it is multiplied by the panel's full scale in the
        // world: a size of 1 on a panel scaled by 1.5 spans 1.5.
        const glm::vec3 size = trigger->Size() * door->targetObject->transform().LossyScale();
        EXPECT_NEAR(size.x, data.doorWidth, 1e-4f);
        EXPECT_NEAR(size.y, data.doorHeight, 1e-4f);
    }
}

// Starts from a prepared save, plays level 42 with a steered funnel and checks that the level
// ends, that the number of coins stays bounded and that the torn rope leaves the physics.
TEST_F(GameScenesTest, TheLevelWhoseTargetCompletesInStageTwoEnds) {
    auto store = std::make_unique<engine::MemoryStore>();
    // Without the mark the game would take this for an older install and wipe the values set
    // below.
    store->SetInt("first-run-v1.1.2", 1);
    store->SetString("currency_data",
                     R"({"DataKey":"currency_data","data":[{"DataKey":"","currentMoney":859.0,"id":"","initialValue":10.0}]})");
    store->SetString("upgrade-data", R"({"DataKey":"upgrade-data","data":[{"dataId":0,"level":18,"moneyLevel":15},)"
                                     R"({"dataId":1,"level":53,"moneyLevel":52},{"dataId":2,"level":2,"moneyLevel":1}]})");
    store->SetString("level_number", "42");
    store->SetString("level_index", "7");
    // The gain is 10 short of the target, so the pay-outs of this level soon complete it.
    store->SetString("target_total_money", "7390");
    store->SetString("gain_target_money", "7380");
    store->SetString("target_money_index", "54");
    for (const char* hint : {"SlotUnlock", "TapToSpeed", "SwerveFunnel", "TapDrop"}) {
        store->SetString(hint, "True");
    }
    // The upgrade hints too: one that the balance affords would pause the level for good.
    store->SetString("tutorial-data", R"({"DataKey":"tutorial-data","data":[{"tutorialId":0,"isUnlocked":true},)"
                                      R"({"tutorialId":1,"isUnlocked":true},{"tutorialId":2,"isUnlocked":true},)"
                                      R"({"tutorialId":3,"isUnlocked":true}]})");
    // Set before Launch, so random draws made during start-up and play begin from the same seed on
    // each run.
    engine::Random::SetSeed(3);
    Launch(std::move(store));
    RunToGameScene();
    int completed = 0;
    bool stageTwo = false;
    int targets = 0;
    const engine::Subscription stageWatch = LevelManager::OnLevelStageComplete.Add([&](Level&) { stageTwo = true; });
    const engine::Subscription completeWatch = LevelManager::OnLevelComplete.Add([&](Level&) { ++completed; });
    const engine::Subscription targetWatch =
        Controllers::IncomeController::OnCompleteTargetMoney.Add([&](float) { ++targets; });
    dynamic_cast<Keystone::Scripts::UI::UIStartCanvas*>(UIManager::Instance().StartCanvas())->StartGame();
    // The player steers the funnel over the upper positive door and holds.
    const auto positiveDoorX = [] {
        using Controllers::Door::ArithmeticActionType;
        // Starts far below the playfield so that the first positive door wins, then keeps the
        // highest one. With no positive door left it returns 0, the middle.
        float bestY = -1e9f;
        float bestX = 0.f;
        for (auto* door : engine::SceneManager::ActiveScene().FindObjectsOfType<Controllers::Door::DoorActionController>()) {
            const bool positive = door->arithmeticActionType == ArithmeticActionType::Plus ||
                                  door->arithmeticActionType == ArithmeticActionType::Times;
            if (positive && door->transform().Position().y > bestY) {
                bestY = door->transform().Position().y;
                bestX = door->transform().Position().x;
            }
        }
        return bestX;
    };
    bool held = false;
    glm::vec2 pointer{270.f, 300.f};
    std::size_t mostInPlay = 0;
    int stageTwoFrames = 0;
    bool ropeLeftTheWorld = false;
    // At 40 frames a second this is three minutes; a level whose coins multiply without end stops
    // here and fails the completion check.
    for (int frame = 0; frame < 40 * 180 && completed == 0; ++frame) {
        // Two seconds into stage two the torn strands have thinned away; nothing may still meet them.
        if (stageTwo && ++stageTwoFrames == 80) {
            // An empty list would satisfy none_of, so the test also insists that there is a rope
            // to look at.
            const auto ropes = engine::SceneManager::ActiveScene().FindObjectsOfType<engine::Rope>();
            ropeLeftTheWorld = !ropes.empty() && std::none_of(ropes.begin(), ropes.end(), [](const engine::Rope* r) {
                return r->IsBuilt();
            });
        }
        // Looked up again each frame, because the level that owns the funnel can be replaced while
        // the loop runs.
        auto* funnel = engine::SceneManager::ActiveScene().FindObjectOfType<Controllers::FunnelController>();
        if (!held && stageTwo) {
            engine::Input::PushDown(pointer);
            held = true;
        } else if (held && funnel) {
            // Steers by the remaining distance, 40 pixels for each unit and at most 80 in a frame:
            // half a unit to the left of the door moves the pointer 20 to the right. The clamp
            // keeps a distant door from making the pointer jump.
            pointer.x += std::clamp(positiveDoorX() - funnel->transform().LocalPosition().x, -2.f, 2.f) * 40.f;
            engine::Input::PushMove(pointer);
        }
        Step();
        if (funnel) {
            mostInPlay = std::max(mostInPlay, funnel->SlotObjects().size());
        }
    }
    // Makes sure that the situation under test really came about; a level that ended without
    // completing the target would prove nothing.
    EXPECT_GE(targets, 1) << "the target completes in the level; gain " << Store().GetString("gain_target_money").value_or("-")
                          << " of " << Store().GetString("target_total_money").value_or("-") << " level "
                          << Store().GetString("level_number").value_or("-");
    EXPECT_EQ(completed, 1) << "the level ends";
    EXPECT_TRUE(ropeLeftTheWorld) << "the torn rope still takes part in the physics";
    // The peak over the level, taken after each frame, must stay within the funnel's own limit.
    EXPECT_LE(mostInPlay, static_cast<std::size_t>(Controllers::FunnelController::kMaxCoinsInPlay));
}

// The next level loads a second after the last one completes and starts half a second later; by then
// its new rope must exist, or the funnel would read the last level's count.
TEST_F(GameScenesTest, AFreshGamePausesForTheSlotHintUntilTheSlotButtonIsPressed) {
    // A plain Launch leaves the hints unseen, so the slot hint is due once the level has started.
    Launch();
    RunToGameScene();
    Tap(*dynamic_cast<Keystone::Scripts::UI::UIStartCanvas*>(UIManager::Instance().StartCanvas())
             ->playButton);
    StepSeconds(1.2f);
    engine::GameObject* panel = engine::SceneManager::ActiveScene().Find("AddSlotPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveSelf());
    // Frames still run while the time scale is 0, which is why the tap below can end the pause.
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    engine::GameObject* slot = engine::SceneManager::ActiveScene().Find("SlotButton");
    ASSERT_NE(slot, nullptr);
    Tap(*slot->GetComponent<engine::Button>());
    EXPECT_FALSE(panel->ActiveSelf());
    // Stored at the press, so the hint is not shown again on a later run.
    EXPECT_EQ(Store().GetString("SlotUnlock", ""), "True");
    // The slot button shows its advertisement face on $10: the rewarded ad it starts holds the game
    // until it closes, and then the game runs on.
    for (int i = 0; i < 4000 && Vantor::VTManager::instance->adsManager->IsInterstitialOrRewardedVisible(); ++i) {
        Step();
    }
    // The wait above ends when the advertisement closes or after 4000 frames; two more frames let
    // the game take its time scale back.
    Step(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(GameScenesTest, AnAutomaticallyStartedLevelShowsItsNumberAndItsFunnelHoldsItsRopeCount) {
    LaunchWithHintsSeen();
    RunToGameScene();
    Tap(*dynamic_cast<Keystone::Scripts::UI::UIStartCanvas*>(UIManager::Instance().StartCanvas())
             ->playButton);
    // Subscribed after level 1 has started, so the list holds just the level that starts by
    // itself.
    std::vector<int> started;
    const engine::Subscription watch =
        LevelManager::OnLevelStart.Add([&](Level& level) { started.push_back(level.LevelNumber()); });
    LevelManager::Instance()->LevelComplete();
    // The next level loads about a second after completion and starts half a second later, so 1.6
    // seconds is just past both.
    StepSeconds(1.6f);
    ASSERT_EQ(started, std::vector<int>{2}) << "the next level starts by itself";
    EXPECT_EQ(TextOf("LevelLabel"), "Level 2") << "the label follows a level that comes without a reload";

    // The funnel and the spawner are taken from the active level's own object, so leftovers of the
    // previous level cannot be picked up.
    auto* level = LevelManager::Instance()->ActiveLevel();
    ASSERT_NE(level, nullptr);
    auto* funnel = level->gameObject().GetComponentInChildren<Controllers::FunnelController>();
    auto* spawner = level->gameObject().GetComponentInChildren<Controllers::RopeSpawner>();
    ASSERT_NE(funnel, nullptr);
    ASSERT_NE(spawner, nullptr);
    // If both levels had the same count, a funnel still holding the old one would pass unnoticed.
    ASSERT_NE(spawner->CalculateCountValue(2), spawner->CalculateCountValue(1)) << "the table must tell them apart";
    EXPECT_EQ(funnel->CoinCount(), spawner->CalculateCountValue(2));
    EXPECT_EQ(spawner->CoinCount(), spawner->CalculateCountValue(2));
}

// A coin tells a minus door from a plus door by the panel's physics layer.
TEST_F(GameScenesTest, EveryDealtDoorPanelIsOnTheLayerOfItsSign) {
    Launch();
    RunToGameScene();
    Tap(*dynamic_cast<Keystone::Scripts::UI::UIStartCanvas*>(UIManager::Instance().StartCanvas())
             ->playButton);
    const auto doors = engine::SceneManager::ActiveScene().FindObjectsOfType<Controllers::Door::DoorActionController>();
    ASSERT_GE(doors.size(), 4u);
    int negative = 0;
    for (const Controllers::Door::DoorActionController* door : doors) {
        using Controllers::Door::ArithmeticActionType;
        // Minus and Divine both count as negative; the remaining types must be on the positive
        // layer.
        const bool minus = door->arithmeticActionType == ArithmeticActionType::Minus ||
                           door->arithmeticActionType == ArithmeticActionType::Divine;
        negative += minus ? 1 : 0;
        ASSERT_NE(door->targetObject.Get(), nullptr);
        EXPECT_EQ(engine::Physics::LayerToName(door->targetObject->gameObject().Layer()),
                  minus ? "NegativeDoor" : "PositiveDoor");
    }
    // At least one negative door has to be dealt, or that layer would go unchecked.
    EXPECT_GT(negative, 0);
}

// The panel in the shipped scene: a money face buys and stores, an advertisement face buys with a
// watched rewarded advertisement and takes no money.
TEST_F(GameScenesTest, TheUpgradePanelBuysWithMoneyAndItsAdFaceWithAWatchedRewardedAd) {
    Launch();
    RunToGameScene();
    Tap(*dynamic_cast<Keystone::Scripts::UI::UIStartCanvas*>(UIManager::Instance().StartCanvas())
             ->playButton);
    engine::Scene& scene = engine::SceneManager::ActiveScene();
    // Returns null for a missing object or component, and the assertions below stop the test
    // before such a pointer is used.
    const auto button = [&](const char* name) {
        engine::GameObject* object = scene.Find(name);
        return object ? object->GetComponent<engine::Button>() : nullptr;
    };
    // Reads the level from the card's own "LevelText" child, because several cards have a child of
    // that name.
    const auto level = [&](const char* name) {
        engine::GameObject* object = scene.Find(name);
        engine::Transform* text = object ? object->transform().Find("LevelText") : nullptr;
        return text ? text->gameObject().GetComponent<engine::Text>()->GetText() : std::string();
    };
    ASSERT_NE(button("SlotButton"), nullptr);
    ASSERT_NE(button("SpeedButton"), nullptr);
    const std::string storedBefore = Store().GetString("upgrade-data").value_or("");

    auto& currency = Keystone::Scripts::Currency::CurrencyController::Instance();
    // The machine starts with three slots, so the first purchase makes the card read 4. What is
    // left afterwards is kept as the mark that the advertisement must not change.
    const float start = currency.Money();
    Tap(*button("SlotButton")); // the starting money buys the first slot
    EXPECT_EQ(level("SlotButton"), "4");
    const float left = currency.Money();
    EXPECT_LT(left, start) << "paid with money";

    ASSERT_NE(engine::AdSdk::TestNetwork(), nullptr);
    // Waits up to 2000 frames for a rewarded advertisement to be ready; without one the card would
    // have nothing to offer in place of a price.
    for (int i = 0; i < 2000 && !Vantor::VTManager::instance->adsManager->IsRewardBasedVideo(); ++i) {
        Step(); // the rewarded ad loads
    }
    Tap(*button("SlotButton")); // short of money now: the advertisement face
    // The press alone must not grant the upgrade, or a player could close the advertisement early
    // and keep it.
    EXPECT_EQ(level("SlotButton"), "4") << "the level waits for the rewarded ad";
    for (int i = 0; i < 2000 && engine::AdSdk::TestNetwork()->Screen() == nullptr; ++i) {
        Step();
    }
    ASSERT_NE(engine::AdSdk::TestNetwork()->Screen(), nullptr) << "the test rewarded ad is up";
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    while (engine::AdSdk::TestNetwork()->Screen() != nullptr) {
        Step(); // headless: it plays to its end and closes itself
    }
    Step(2);
    EXPECT_EQ(level("SlotButton"), "5") << "watched to the end: the upgrade is earned";
    EXPECT_FLOAT_EQ(currency.Money(), left) << "an advertisement takes no money";

    // The balance rises by 40 and the speed level costs 15, hence the difference of 25 expected
    // below.
    currency.AddMoney(40.f);
    Tap(*button("SpeedButton"));
    EXPECT_EQ(level("SpeedButton"), "2");
    EXPECT_FLOAT_EQ(currency.Money(), left + 25.f) << "the first speed level costs $15";
    const std::string storedAfter = Store().GetString("upgrade-data").value_or("");
    EXPECT_NE(storedAfter, storedBefore);
    const nlohmann::json stored = nlohmann::json::parse(storedAfter);
    // Entry 0 is the slot upgrade and entry 1 the speed. Level 5 is the three starting slots plus
    // two purchases, while moneyLevel counts just the one paid with money.
    EXPECT_EQ(stored["data"][0]["level"], 5);
    EXPECT_EQ(stored["data"][0]["moneyLevel"], 1) << "one slot bought with money, one with an advertisement";
    EXPECT_EQ(stored["data"][1]["level"], 2);
    EXPECT_EQ(stored["data"][1]["moneyLevel"], 1);
}

// While the ad network cannot fill, a card with a price shows it rather than a dead advertisement face,
// and a card that has only that face answers its press.
TEST_F(GameScenesTest, WithNoVideoToShowCardsShowTheirPricesAndAnAdFaceSaysSo) {
    // The fill is set to 0 after Launch but before the first frame, so the game scene never finds
    // a video ready to offer.
    LaunchWithHintsSeen();
    ASSERT_NE(engine::AdSdk::TestNetwork(), nullptr);
    engine::AdSdk::TestNetwork()->Settings().fill = 0.f;
    RunToGameScene();
    Tap(*dynamic_cast<Keystone::Scripts::UI::UIStartCanvas*>(UIManager::Instance().StartCanvas())
             ->playButton);
    StepSeconds(1.f);
    engine::Scene& scene = engine::SceneManager::ActiveScene();
    auto* upgrades = scene.FindObjectOfType<Controllers::PlayerUpgradeController>();
    ASSERT_NE(upgrades, nullptr);
    const auto card = [&](const char* name) { return scene.Find(name)->GetComponent<UI::UpgradeButton>(); };
    auto& currency = Keystone::Scripts::Currency::CurrencyController::Instance();
    // Noted before the money is taken away, to show that the card keeps this price when the player
    // can no longer pay it.
    const std::string price = upgrades->slotCostText->GetText();
    currency.RemoveMoney(currency.Money()); // the starting money buys the first slot: spend it elsewhere
    Step();
    EXPECT_FALSE(card("SlotButton")->IsAdActive()) << "short of money, but no video to offer";
    // The card shows its price but cannot be pressed: the purse is empty and there is no video to
    // stand in.
    EXPECT_FALSE(upgrades->slotUpgradeButton->Interactable());
    EXPECT_EQ(upgrades->slotCostText->GetText(), price);

    // Pays for exactly one income level, which brings the card to the even level that has no
    // price.
    currency.AddMoney(upgrades->GetIncomeUpgradeCost());
    Tap(*upgrades->incomeUpgradeButton);
    ASSERT_TRUE(card("IncomeButton")->IsAdActive()) << "the even income level comes only with a video";
    int noVideo = 0;
    const engine::Subscription watch = Controllers::PlayerUpgradeController::OnNoRewardedVideo.Add([&] { ++noVideo; });
    // With no video the press must raise the event once, which is also what the toast on the
    // screen answers.
    Tap(*upgrades->incomeUpgradeButton);
    EXPECT_EQ(noVideo, 1);
    engine::GameObject* toast = scene.Find("NoVideo");
    ASSERT_NE(toast, nullptr) << "the press is answered";
    EXPECT_EQ(toast->transform().Find("Text")->gameObject().GetComponent<engine::Text>()->GetText(),
              "No video right now");
    StepSeconds(2.f);
    EXPECT_FALSE(toast->ActiveSelf()) << "and the answer goes";
}

TEST_F(GameScenesTest, TheStudioSoundsAndTheLevelHapticsFollowTheSettingsSwitches) {
    Launch();
    RunToGameScene();
    engine::Scene& gameScene = engine::SceneManager::ActiveScene();
    auto* audio = gameScene.FindObjectOfType<Controllers::AudioManager>();
    // Passes true because the settings screen is closed at this point, and an inactive object
    // would be missed otherwise.
    auto* settings = gameScene.FindObjectOfType<Controllers::SettingsController>(true);
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(settings, nullptr);
    const GameConfig config = GameConfig::Load();
    std::vector<std::string> keys;
    // Each sound needs a clip of real length and the volume set for its key. The call to at throws
    // when a key has no volume, so a gap in the data fails the test.
    for (const Controllers::AudioData& entry : audio->audioList) {
        keys.push_back(entry.key);
        ASSERT_NE(entry.clip, nullptr);
        EXPECT_GT(entry.clip->Length(), 0.01f) << entry.key;
        EXPECT_FLOAT_EQ(entry.volume, config.soundVolumes.at(entry.key));
    }
    // Compares the order as well as the contents of the list.
    EXPECT_EQ(keys, std::vector<std::string>(StudioSounds::Keys.begin(), StudioSounds::Keys.end()));

    auto& coin = gameScene.CreateObject("Coin").AddComponent<engine::AudioSource>();
    engine::NullAudioDevice& recorder = *engine::AudioSystem::Recorder();
    recorder.ClearPlayed();
    // One sound is played on either side of the switch. AudioControl flips the setting, so a
    // single recorded clip shows that the second was held back.
    audio->Play("CoinCut", coin, false);
    settings->AudioControl();
    audio->Play("CoinDrop", coin, false);
    ASSERT_EQ(recorder.Played().size(), 1u) << "the second sound comes after the switch went off";
    EXPECT_EQ(recorder.Played()[0].clip, "CoinCut");

    Tap(*dynamic_cast<Keystone::Scripts::UI::UIStartCanvas*>(UIManager::Instance().StartCanvas())
             ->playButton);
    // Cleared after the tap, so haptics of the button or the level start are not counted. Two
    // medium impacts remain: one for the cut and one for the finished stage.
    engine::Haptics::ClearPlayed();
    Keystone::Scripts::Tools::Haptic::HapticEnemyCollide();
    LevelManager::Instance()->LevelStageComplete();
    EXPECT_EQ(engine::Haptics::Played(), (std::vector<engine::HapticPreset>{engine::HapticPreset::MediumImpact,
                                                                            engine::HapticPreset::MediumImpact}));
    // The same pair of calls follows the switch, with the end of the level in place of the stage,
    // and must leave the record empty.
    settings->HapticControl();
    EXPECT_EQ(Store().GetInt("VIBRATION1"), std::optional<int>(0));
    engine::Haptics::ClearPlayed();
    Keystone::Scripts::Tools::Haptic::HapticEnemyCollide();
    LevelManager::Instance()->LevelComplete();
    EXPECT_TRUE(engine::Haptics::Played().empty()) << "vibration off: no cut haptic and no level haptic";
}

TEST(GameConfigTest, ReadsTheShippedValues) {
    const GameConfig config = GameConfig::Load();
    EXPECT_EQ(config.launch.redirectSceneIndex, 1);
    // The three parts of the opening fade are checked by their sum, so time can be moved between
    // them as long as the whole stays at 2 seconds.
    EXPECT_FLOAT_EQ(config.launch.fadeInTime + config.launch.delayTime + config.launch.fadeOutTime, 2.f);
    // Leaving the ease out is allowed and gives an empty optional, whereas a name that is not
    // known is an error, as the next test shows.
    EXPECT_FALSE(config.launch.ease.has_value());
    EXPECT_TRUE(config.screens.start.showOnLoad);
    EXPECT_FALSE(config.screens.start.showOnStart);
    EXPECT_TRUE(config.screens.win.showOnSuccess);
    EXPECT_EQ(config.levels.names.size(), 10u);
    EXPECT_EQ(config.soundVolumes.size(), StudioSounds::Keys.size());
}

// Bad designer data stops the start with one error naming the file and the field.
TEST(GameConfigTest, BadDataFailsWithTheFileAndTheField) {
    // A key that is missing is reported on its parent, so erasing "CoinClone" names 'volumes',
    // while a key that should not be there or has a bad value is named itself, as in
    // 'volumes.CoinSpin'.
    const struct {
        const char* file;
        std::function<void(nlohmann::json&)> edit;
        const char* field;
    } cases[] = {
        {"framework/launch", [](nlohmann::json& j) { j["fadeInTime"] = "slow"; }, "fadeInTime"},
        {"framework/launch", [](nlohmann::json& j) { j["delayTime"] = -1; }, "delayTime"},
        {"framework/launch", [](nlohmann::json& j) { j["ease"] = "Bouncy"; }, "ease"},
        {"framework/money", [](nlohmann::json& j) { j["initialValue"] = "ten"; }, "initialValue"},
        {"framework/screens", [](nlohmann::json& j) { j.erase("win"); }, "win"},
        {"framework/screens", [](nlohmann::json& j) { j["start"].erase("showOnStart"); }, "start.showOnStart"},
        {"framework/levels", [](nlohmann::json& j) { j["levels"] = nlohmann::json::array(); }, "levels"},
        {"framework/levels",
         [](nlohmann::json& j) {
             // Gravity needs more than two numbers, and the error names the field as a whole.
             j["customGravity"] = {0, -9};
         },
         "customGravity"},
        {"screens/sounds", [](nlohmann::json& j) { j["volumes"].erase("CoinClone"); }, "volumes"},
        {"screens/sounds", [](nlohmann::json& j) { j["volumes"]["CoinSpin"] = 0.5; }, "volumes.CoinSpin"},
        {"screens/sounds", [](nlohmann::json& j) { j["volumes"]["CoinCut"] = 2; }, "volumes.CoinCut"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Each case spoils its own copy, which goes away at the end of the loop body.
        engine::test::AssetsCopy assets;
        assets.Edit(std::string(c.file) + ".json", c.edit);
        try {
            GameConfig::Load();
            ADD_FAILURE() << "no error";
        } catch (const engine::DataError& e) {
            // The file and the field are looked for separately, so the wording between them is
            // free. The quotes around the field keep "win" from matching a longer path that merely
            // contains it.
            const std::string message = e.what();
            EXPECT_NE(message.find(std::string(c.file) + ".json"), std::string::npos) << message;
            EXPECT_NE(message.find(std::string("'") + c.field + "'"), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace game
