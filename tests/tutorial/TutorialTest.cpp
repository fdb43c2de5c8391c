/*
 * Runs the tutorial hints against a built game: first the manager with its four hints, then single
 * hint steps on the upgrade buttons. A test builds the game, then the manager or a step, raises
 * level, money or tap events, and lets time pass in seconds. It then looks at the panel, the time
 * scale and the saved data. Waits are chosen just under and just over a delay, so their lengths
 * are part of what is checked. The game must be built first, because the later builders and event
 * helpers use its level and machine.
 */
#include "framework/data/DataManager.h"
#include "framework/input/SwerveController.h"
#include "framework/levels/Level.h"
#include "framework/levels/LevelManager.h"
#include "gameplay/machine/PlayerMachineController.h"
#include "platform/time/Time.h"
#include "tests/economy/UpgradeFixture.h"
#include "tutorial/TutorialAddSlot.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialSwerveFunnel.h"
#include "tutorial/TutorialTapDrop.h"
#include "tutorial/TutorialTapToSpeed.h"

#include <gtest/gtest.h>

namespace tutorial_test {
namespace {

using economy_test::UpgradeFixture;
using Keystone::Scripts::Currency::CurrencyController;
using Keystone::Scripts::Data::Management::DataController;
using Keystone::Scripts::Data::Management::DataManager;
using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

// The same numbers identify a hint in the saved records, in the manager's hints and in their lists
// of required hints.
enum Id { kTap = 0, kSlot = 1, kSpeed = 2, kIncome = 3 };

// Prices of the upgrade fixture: slot 50, speed 20, income 30.
class TutorialTest : public UpgradeFixture {
protected:
    // A test may end while a hint still holds the time scale at 0. This puts it back before the
    // base fixtures are torn down.
    ~TutorialTest() override { engine::Time::SetTimeScale(1.f); }

    void BuildGame(float money) {
        Build({}, money);
        level = &scene().CreateObject("Level").AddComponent<Level>();
        machine = &scene().CreateObject("PlayerMachine").AddComponent<Controllers::PlayerMachineController>();
    }

    Tutorial::TutorialManager& BuildManager(bool disabled = false, float delay = 0.5f) {
        auto& records = DataController::Instance().tutorialDataWrapper.data;
        // The fixture's data controller starts without hint records: give it the stored ones, as it
        // would have loaded them, or those of a new player.
        using Stored = Keystone::Scripts::Data::Wrappers::DataWrapper<Storage::TutorialData>;
        if (const std::optional<Stored> stored = DataManager::GetWithJson<Stored>("tutorial-data")) {
            records = stored->data;
        }
        // New records are made only when neither the controller nor the store had some. Otherwise
        // a rebuilt manager would forget which hints were shown.
        if (records.empty()) {
            for (int id : {kTap, kSlot, kSpeed, kIncome}) {
                auto r = std::make_shared<Storage::TutorialData>();
                r->tutorialId = id;
                records.push_back(r);
            }
        }
        scene().BeginBuild();
        engine::GameObject& object = scene().CreateObject("TutorialManager");
        managerRoot = &object;
        panel = &object.AddChild("Panel");
        incomePanel = &object.AddChild("IncomePanel");
        incomePanel->SetActive(false);
        auto& m = object.AddComponent<Tutorial::TutorialManager>();
        m.isTutorialsDisabled = disabled;
        m.tutorialPanel = panel;
        m.handObject = object.AddChild("Hand").transform();
        m.incomePanel = incomePanel;
        m.playerUpgradeController = controller;
        m.playerMachineController = machine;
        // Gives each hint its id, its requirements and the common delay. With the default of 0.5
        // seconds, a check after 0.3 comes too early and one after 0.6 finds the hint shown.
        const auto hint = [delay](Tutorial::Tutorial& t, int id, std::vector<int> required) {
            t.tutorialData = std::make_shared<Storage::TutorialData>();
            t.tutorialData->tutorialId = id;
            t.requiredTutorialIds = std::move(required);
            t.delay = delay;
        };
        // Tap needs the slot hint and income needs the speed hint; the other two can show at once.
        // Tests that need another order change these lists after the build.
        hint(m.tapToSpeedTutorial, kTap, {kSlot});
        hint(m.unlockSlotTutorial, kSlot, {});
        hint(m.speedUpgradeTutorial, kSpeed, {});
        hint(m.incomeUpgradeTutorial, kIncome, {kSpeed});
        scene().EndBuild();
        Step(1);
        // The panel is created active and stays so through the first frame. It is hidden here so
        // that a later active panel can only come from a hint.
        panel->SetActive(false);
        manager = &m;
        return m;
    }

    void StartLevel(int number) {
        level->levelNumber = number;
        // Each level starts at stage 0, whatever the last one reached.
        level->levelStageNumber = 0;
        LevelManager::OnLevelStart.Raise(*level);
    }
    void CompleteStage() {
        // The number goes up before the event, so listeners see 1 when the first stage ends.
        level->levelStageNumber += 1;
        LevelManager::OnLevelStageComplete.Raise(*level);
    }
    void MoneyChanged(float v) { CurrencyController::OnMoneyChanged.Raise(v); }
    bool Paused() const { return engine::Time::timeScale() == 0.f; }
    // Asks the manager about the hint's record, which stays set after the panel has closed.
    bool Shown(int id) const { return manager->IsRequiredTutorialUnlocked(id); }

    Level* level = nullptr;
    Controllers::PlayerMachineController* machine = nullptr;
    Tutorial::TutorialManager* manager = nullptr;
    engine::GameObject* managerRoot = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* incomePanel = nullptr;
};

TEST_F(TutorialTest, DisabledManagerNeverTriggersNorPauses) {
    BuildGame(1000.f);
    BuildManager(true);
    StartLevel(1);
    // 1000 covers all prices (50, 20 and 30), so money can't be what keeps the hints back.
    MoneyChanged(1000.f);
    machine->OnTapPressed.Raise();
    StepSeconds(2.f);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(Paused());
    for (int id : {kTap, kSlot, kSpeed, kIncome}) {
        EXPECT_FALSE(Shown(id)) << id;
    }
}

TEST_F(TutorialTest, HintShowsAfterItsDelayPausesAndIsSavedThenTheMainButtonResumes) {
    BuildGame(100.f);
    BuildManager();
    MoneyChanged(25.f); // speed 20 reached, income 30 not
    EXPECT_TRUE(log.Contains("Speed tutorial started", engine::LogLevel::Debug));
    EXPECT_TRUE(manager->IsAnyTutorialOn());
    StepSeconds(0.3f);
    EXPECT_FALSE(panel->ActiveSelf());
    StepSeconds(0.3f);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(Paused());
    // The guard covers only the wait. Once the hint is on screen it is off again, although the
    // game is still paused.
    EXPECT_FALSE(manager->IsAnyTutorialOn());
    // Read before ExitTutorial: the hint is saved when it shows, not when the player closes it.
    EXPECT_NE(DataManager::Get<std::string>("tutorial-data").find("\"isUnlocked\":true"), std::string::npos);
    manager->ExitTutorial();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(Paused());
}

TEST_F(TutorialTest, RequiredHintsHoldAHintBackWithoutBlockingOthers) {
    BuildGame(100.f);
    BuildManager();
    // Both prices reached: speed passes first and holds the guard, so income stays for its next trigger.
    MoneyChanged(35.f);
    StepSeconds(1.f);
    manager->ExitTutorial();
    EXPECT_TRUE(Shown(kSpeed));
    EXPECT_FALSE(Shown(kIncome));
    MoneyChanged(35.f); // its requirement (speed) is shown now
    StepSeconds(1.5f);
    EXPECT_TRUE(Shown(kIncome));
}

TEST_F(TutorialTest, IncomeHintWithItsRequirementMissingStaysHiddenAndLeavesTheGuardOff) {
    BuildGame(100.f);
    auto& m = BuildManager();
    // The tap hint is never triggered in this test, so this requirement stays unmet to the end.
    m.incomeUpgradeTutorial.requiredTutorialIds = {kTap};
    MoneyChanged(15.f); // below speed (20): only the income trigger could pass, but not at 15
    MoneyChanged(31.f); // speed passes first and waits; income sees the guard
    EXPECT_TRUE(manager->IsAnyTutorialOn());
    StepSeconds(1.f);
    manager->ExitTutorial();
    MoneyChanged(31.f); // income's requirement (tap hint) is missing
    // A hint that fails its requirement must not take the guard, or it would block the others
    // without ever showing.
    EXPECT_FALSE(manager->IsAnyTutorialOn());
    StepSeconds(1.f);
    EXPECT_FALSE(Shown(kIncome));
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(TutorialTest, LevelStartTriggerIgnoresTheWaitingGuard) {
    BuildGame(100.f);
    auto& m = BuildManager();
    // Without this the tap hint would wait for the slot hint, and the level start could not show
    // it.
    m.tapToSpeedTutorial.requiredTutorialIds = {};
    MoneyChanged(25.f); // speed hint waiting
    machine->OnTapPressed.Raise();
    EXPECT_FALSE(log.Contains("Unlock slot tutorial worked", engine::LogLevel::Debug)) << "slot 50 > 25 anyway";
    StartLevel(1); // runs alongside
    StepSeconds(1.f);
    EXPECT_TRUE(Shown(kSpeed));
    EXPECT_TRUE(Shown(kTap));
}

TEST_F(TutorialTest, SlotTriggerLogsAndWaitsForTheGuard) {
    BuildGame(100.f);
    BuildManager();
    machine->OnTapPressed.Raise();
    EXPECT_TRUE(log.Contains("Unlock slot tutorial worked", engine::LogLevel::Debug));
    // Contains searches all captured lines, so the first tap's line would hide that the second tap
    // wrote none.
    log.Clear();
    machine->OnTapPressed.Raise(); // the first one is waiting
    EXPECT_FALSE(log.Contains("Unlock slot tutorial worked", engine::LogLevel::Debug));
    StepSeconds(1.f);
    EXPECT_TRUE(Shown(kSlot));
}

TEST_F(TutorialTest, AShownHintNeverShowsAgainAlsoAfterARestart) {
    BuildGame(100.f);
    BuildManager();
    MoneyChanged(25.f);
    StepSeconds(1.f);
    manager->ExitTutorial();
    MoneyChanged(25.f);
    StepSeconds(1.f);
    EXPECT_FALSE(panel->ActiveSelf());

    // A restart: the records come back from the store.
    engine::Destroy(*managerRoot);
    Rebuild({}, 100.f);
    level = &scene().CreateObject("Level").AddComponent<Level>();
    BuildManager();
    // Checked before any trigger, so the answer can only come from the stored records.
    EXPECT_TRUE(Shown(kSpeed));
    MoneyChanged(25.f);
    StepSeconds(1.f);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(Paused());
}

TEST_F(TutorialTest, TheIncomePanelBlocksAndTheTriggerIsLost) {
    BuildGame(100.f);
    BuildManager();
    incomePanel->SetActive(true);
    MoneyChanged(25.f);
    StepSeconds(1.f);
    EXPECT_FALSE(Shown(kSpeed));
    // Hiding the income panel does not bring the hint back. The earlier trigger was dropped, not
    // queued, and only a new money event shows it.
    incomePanel->SetActive(false);
    StepSeconds(1.f);
    EXPECT_FALSE(panel->ActiveSelf());
    MoneyChanged(25.f);
    StepSeconds(1.f);
    EXPECT_TRUE(Shown(kSpeed));
}

// The hint steps, over the fixture's upgrade buttons.
class TutorialStepTest : public TutorialTest {
protected:
    // Builds a step with its own panel, hand and target. The name doubles as the key under which
    // the finished step is saved, so two steps in one test need different names. A caller that
    // needs a handler button sets it before the first Step.
    template <typename Step> Step& BuildStep(const char* name) {
        scene().BeginBuild();
        engine::GameObject& object = scene().CreateObject(name);
        auto& step = object.AddComponent<Step>();
        step.dataModel.name = name;
        step.tutorialPanel = &object.AddChild("Panel");
        step.handImage = &object.AddChild("Hand");
        step.handTarget = object.AddChild("Target").transform();
        step.tutorialPanel->SetActive(false);
        scene().EndBuild();
        return step;
    }
};

TEST_F(TutorialStepTest, AddSlotOnLevelThreeAfterAFreshStartButNotRightAfterLevelTwo) {
    BuildGame(0.f);
    auto& fresh = BuildStep<Tutorial::TutorialAddSlot>("SlotUnlock");
    fresh.handlerButton = slotButton.button;
    Step(1);
    // Level three comes first in this run, with no stage completed before it. That is the case in
    // which the hint may show.
    StartLevel(3);
    StepSeconds(1.1f);
    EXPECT_TRUE(fresh.tutorialPanel->ActiveSelf());
    EXPECT_TRUE(Paused());
    slotButton.button->onClick.Raise();
    EXPECT_FALSE(fresh.tutorialPanel->ActiveSelf());
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(DataManager::Get<bool>("SlotUnlock"));

    // Its own name keeps it apart from the "SlotUnlock" flag that the first step has just saved.
    auto& sameRun = BuildStep<Tutorial::TutorialAddSlot>("OtherSlotHint");
    Step(1);
    StartLevel(2);
    CompleteStage();
    StepSeconds(1.1f);
    // Clears whatever level two left on the panel, so the last check speaks of level three alone.
    sameRun.tutorialPanel->SetActive(false);
    StartLevel(3);
    StepSeconds(1.5f);
    // StartLevel(3) set the level's own stage number to 0, but the step still holds the 1 from
    // level two. This separates the same run from a fresh start.
    EXPECT_EQ(sameRun.LevelStageNumber(), 1);
    EXPECT_FALSE(sameRun.tutorialPanel->ActiveSelf());
}

TEST_F(TutorialStepTest, AddSlotPressedBeforeItShowsNeverPausesTheGame) {
    BuildGame(0.f);
    auto& step = BuildStep<Tutorial::TutorialAddSlot>("SlotUnlock");
    step.handlerButton = slotButton.button;
    Step(1);
    StartLevel(1);
    StepSeconds(0.5f);
    // Pressed at 0.5 seconds, before the hint is due. The further second goes past its time and
    // shows that the pending hint was given up.
    slotButton.button->onClick.Raise();
    StepSeconds(1.f);
    EXPECT_FALSE(step.tutorialPanel->ActiveSelf());
    EXPECT_FALSE(Paused());
}

TEST_F(TutorialStepTest, LockedButtonsGetBackExactlyTheirPressabilityAndPictures) {
    BuildGame(25.f); // speed (20) pressable, income (30) not
    // Two separate sprites, so a comparison tells which of them an icon shows.
    engine::SpritePtr active = engine::SpriteFactory::Circle(4);
    engine::SpritePtr passive = engine::SpriteFactory::Circle(6);
    for (economy_test::ButtonParts* parts : {&speedButton, &incomeButton}) {
        parts->upgrade->images = {parts->icon};
        parts->upgrade->activeSprite = {active};
        parts->upgrade->passiveSprite = {passive};
    }
    controller->UpdateButtonsStatesAndTexts();
    // The test needs one button of each kind. If both were pressable, switching everything on
    // after the hint would pass as well.
    ASSERT_TRUE(speedButton.button->Interactable());
    ASSERT_FALSE(incomeButton.button->Interactable());
    // Sets a known picture, so the last check finds exactly what was there before the lock.
    incomeButton.icon->SetSprite(passive);

    auto& step = BuildStep<Tutorial::TutorialAddSlot>("SlotUnlock");
    step.handlerButton = slotButton.button;
    step.lockedButtons = {speedButton.button, incomeButton.button};
    Step(1);
    StartLevel(1);
    StepSeconds(1.1f);
    EXPECT_FALSE(speedButton.button->Interactable());
    EXPECT_EQ(speedButton.icon->Sprite(), passive);
    slotButton.button->onClick.Raise();
    EXPECT_TRUE(speedButton.button->Interactable());
    EXPECT_EQ(speedButton.icon->Sprite(), active);
    // Unlocking restores what each button had. Income was not pressable at 25 and must not become
    // so through the hint.
    EXPECT_FALSE(incomeButton.button->Interactable());
    EXPECT_EQ(incomeButton.icon->Sprite(), passive);
}

TEST_F(TutorialStepTest, TapToSpeedWaitsForTheSlotHint) {
    BuildGame(0.f);
    auto& step = BuildStep<Tutorial::TutorialTapToSpeed>("TapToSpeed");
    step.handlerButton = &step.gameObject().AddChild("TapArea").AddComponent<engine::Button>();
    step.lockedButtons = {slotButton.button};
    Step(1);
    StartLevel(1);
    // Longer than the 2.1 seconds that are enough below, so the panel stays hidden for lack of the
    // slot hint and not for lack of time.
    StepSeconds(2.5f);
    EXPECT_FALSE(step.tutorialPanel->ActiveSelf());

    // Stands in for a finished slot step, which saves true under this name. The level start is
    // raised again because the first one did not show the hint.
    DataManager::Save("SlotUnlock", true);
    StartLevel(1);
    StepSeconds(2.1f);
    EXPECT_TRUE(step.tutorialPanel->ActiveSelf());
    EXPECT_FALSE(Paused()) << "the game keeps running";
    EXPECT_FALSE(slotButton.button->Interactable());
    step.handlerButton->onClick.Raise();
    EXPECT_TRUE(DataManager::Get<bool>("TapToSpeed"));
    // The press saves at once, but the panel stays for about two seconds: still there after 1.9,
    // gone after 2.1. The locked slot button is given back by then too.
    StepSeconds(1.9f);
    EXPECT_TRUE(step.tutorialPanel->ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(step.tutorialPanel->ActiveSelf());
    EXPECT_TRUE(slotButton.button->Interactable());
}

TEST_F(TutorialStepTest, SwerveHintOnlyAtTheEndOfLevelOnesFirstStageWithTheSwerveOffForTwoSeconds) {
    BuildGame(0.f);
    auto& swerve = scene().CreateObject("Funnel").AddComponent<Keystone::Scripts::InputController::SwerveController>();
    swerve.isActive = true;
    auto& step = BuildStep<Tutorial::TutorialSwerveFunnel>("SwerveFunnel");
    Step(1);
    // Level two also ends its first stage here, so only the level number differs from the case
    // that shows the hint.
    StartLevel(2);
    CompleteStage();
    StepSeconds(2.5f);
    EXPECT_FALSE(step.tutorialPanel->ActiveSelf());
    EXPECT_TRUE(swerve.isActive);

    StartLevel(1);
    CompleteStage();
    // The swerve goes off as soon as the stage ends and comes back between 1.9 and 2.1 seconds
    // later. The panel is up by then.
    EXPECT_FALSE(swerve.isActive);
    StepSeconds(1.9f);
    EXPECT_FALSE(swerve.isActive);
    StepSeconds(0.2f);
    EXPECT_TRUE(swerve.isActive);
    EXPECT_TRUE(step.tutorialPanel->ActiveSelf());
    // Raised twice in a row. The saved flag is read right after, the closed panel and `isComplete`
    // only after another 2.1 seconds.
    swerve.Swerve.Raise();
    swerve.Swerve.Raise();
    EXPECT_TRUE(DataManager::Get<bool>("SwerveFunnel"));
    StepSeconds(2.1f);
    EXPECT_FALSE(step.tutorialPanel->ActiveSelf());
    EXPECT_TRUE(step.dataModel.isComplete);
}

TEST_F(TutorialStepTest, TapDropFinishesByItsButtonWithoutShowing) {
    BuildGame(0.f);
    auto& step = BuildStep<Tutorial::TutorialTapDrop>("TapDrop");
    engine::GameObject& buttonObject = step.gameObject().AddChild("GotIt");
    step.handlerButton = &buttonObject.AddComponent<engine::Button>();
    int closed = 0;
    // The callback refers to `closed`, so the counter is declared first and outlives the
    // subscription at the end of the test.
    const engine::Subscription s = step.TutorialOnClose.Add([&] { ++closed; });
    Step(1);
    StartLevel(1);
    CompleteStage();
    StepSeconds(3.f);
    // Three seconds pass without a panel, yet the button still finishes the step.
    EXPECT_FALSE(step.tutorialPanel->ActiveSelf());
    step.handlerButton->onClick.Raise();
    EXPECT_TRUE(DataManager::Get<bool>("TapDrop"));
    StepSeconds(1.1f);
    EXPECT_TRUE(step.dataModel.isComplete);
    EXPECT_FALSE(buttonObject.ActiveSelf());
    // Exactly one close is expected, so a second raise of the event would fail the test just as a
    // missing one would.
    EXPECT_EQ(closed, 1);
}

} // namespace
} // namespace tutorial_test
