/*
 * Tests the pop-up for a reached money target and the controller that shows money and upgrades in
 * a level's first stage. A completed target opens the pop-up, lowers the gravity of the whole
 * physics world and lets an animation run; closing restores the earlier gravity unless someone
 * else has changed it. Both controllers react to static events, so the tests raise these directly
 * and then step time or look at the objects.
 */
#include "economy/UIIncomePopupController.h"

#include "economy/IncomeController.h"
#include "economy/UILevelStageController.h"
#include "framework/levels/Level.h"
#include "framework/levels/LevelManager.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/time/Time.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace economy_test {
namespace {

class IncomePopupTest : public engine::test::SceneFixture {
protected:
    static constexpr glm::vec3 kSceneGravity{0.f, -9.81f, 0.f};

    IncomePopupTest() {
        // Set before the pop-up is created, so that later cases can tell this gravity from the one
        // in force when it opens.
        World().SetGravity(kSceneGravity);
        scene().BeginBuild();
        engine::GameObject& object = scene().CreateObject("IncomePopup");
        popup = &object.AddComponent<UI::UIIncomePopupController>();
        engine::GameObject& container = object.AddChild("PopUp");
        popup->popUpContainer = &container;
        popup->moneyAreaContainer = &container.AddChild("MoneyArea");
        popup->textAreaContainer = &container.AddChild("TextArea");
        popup->moneyText = &popup->moneyAreaContainer->AddChild("Money").AddComponent<engine::Text>();
        popup->sprintObject = &container.AddChild("Sprint").transform();
        scene().EndBuild();
        // The containers are built active; after this first frame the pop-up has closed itself,
        // which the first test relies on.
        Step(1);
    }

    bool Open() const { return popup->popUpContainer->ActiveSelf(); }
    engine::PhysicsWorld& World() { return scene().System<engine::PhysicsWorld>(); }

    UI::UIIncomePopupController* popup = nullptr;
};

TEST_F(IncomePopupTest, ShowsTheReachedTargetWithLowGravityThenClosesAfterItsDisplay) {
    EXPECT_FALSE(Open());
    EXPECT_EQ(World().Gravity(), kSceneGravity);

    Controllers::IncomeController::OnCompleteTargetMoney.Raise(500.f);
    EXPECT_TRUE(Open());
    EXPECT_EQ(popup->moneyText->GetText(), "$500");
    EXPECT_EQ(World().Gravity(), UI::UIIncomePopupController::kOpenGravity);
    EXPECT_FALSE(popup->textAreaContainer->ActiveSelf());

    // The money area has grown to full size by 0.25 s and only then does the text area appear. The
    // pop-up is still open at 2.15 s and closed by 2.35 s.
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(popup->moneyAreaContainer->transform().LocalScale().x, 1.f);
    EXPECT_TRUE(popup->textAreaContainer->ActiveSelf());
    StepSeconds(1.9f);
    EXPECT_TRUE(Open());
    StepSeconds(0.2f);
    EXPECT_FALSE(Open());
    EXPECT_EQ(popup->moneyText->GetText(), "");
    EXPECT_FLOAT_EQ(popup->moneyAreaContainer->transform().LocalScale().x, 0.f);
    EXPECT_EQ(World().Gravity(), kSceneGravity);
}

// Opened in stage two, the pop-up must hand stage two's gravity back, not the gravity of stage one that
// was in force when it was created; a gravity set by someone else while it is open is theirs to keep.
TEST_F(IncomePopupTest, ClosingGivesBackTheGravityInForceWhenItOpenedUnlessItWasChangedMeanwhile) {
    const glm::vec3 stageTwo{0.f, -14.f, 0.f};
    // Equal to the gravity at creation but not to stage two's, so the last case fails if closing
    // simply writes back what was in force at opening.
    const glm::vec3 newLevel{0.f, -9.81f, 0.f};
    const struct {
        const char* name;
        glm::vec3 before;                  // in force when it opens
        std::optional<glm::vec3> meanwhile; // set by another component while it is open
        int completions;
        glm::vec3 after;
    } cases[] = {
        {"opened in stage two", stageTwo, std::nullopt, 1, stageTwo},
        {"opened twice in stage two", stageTwo, std::nullopt, 2, stageTwo},
        {"a new level loaded while open", stageTwo, newLevel, 1, newLevel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World().SetGravity(c.before);
        // The second completion arrives 0.1 s after the first, when the low gravity is already in
        // force. Remembering the gravity again at that point would make closing hand back the low
        // value for good.
        for (int i = 0; i < c.completions; ++i) {
            popup->CompleteTargetMoney(100.f);
            EXPECT_EQ(World().Gravity(), UI::UIIncomePopupController::kOpenGravity);
            StepSeconds(0.1f);
        }
        if (c.meanwhile) {
            World().SetGravity(*c.meanwhile);
        }
        // Longer than the whole display, counted from the last completion, so the pop-up must have
        // closed in each case.
        StepSeconds(3.f);
        EXPECT_FALSE(Open());
        EXPECT_EQ(World().Gravity(), c.after);
    }
}

TEST_F(IncomePopupTest, PrintsTheTargetInTheGeneralMoneyFormat) {
    const struct {
        float target;
        const char* text;
    } cases[] = {{12.5f, "$12.5"}, {1234567.f, "$1234567"}, {15000000.f, "$1.5E+07"}};
    // The pop-up is never given time to close between the amounts, so a new target has to replace
    // the text at once. Seven digits are still printed in full, while the eight of 15000000 switch
    // to an exponent.
    for (const auto& c : cases) {
        popup->CompleteTargetMoney(c.target);
        EXPECT_EQ(popup->moneyText->GetText(), c.text);
    }
}

class LevelStageTest : public engine::test::SceneFixture {};

TEST_F(LevelStageTest, FirstStageShowsTheMoneyAndThePanelAndLeavingItHidesThem) {
    using Keystone::Scripts::LevelManagement::LevelManager;
    scene().BeginBuild();
    engine::GameObject& ui = scene().CreateObject("UI");
    auto& stage = ui.AddComponent<UI::UILevelStageController>();
    stage.upgradePanel = &ui.AddChild("UpgradePanel");
    stage.coinText = &ui.AddChild("Money");
    auto& level = scene().CreateObject("Level").AddComponent<Keystone::Scripts::LevelManagement::Level>();
    scene().EndBuild();
    Step(1);

    // A newly created level counts as being in the first stage, so no stage number has to be set
    // before this event.
    LevelManager::OnLevelLoadComplete.Raise(level);
    EXPECT_TRUE(stage.upgradePanel->ActiveSelf());
    level.SetLevelStageNumber(1);
    LevelManager::OnLevelStageComplete.Raise(level);
    EXPECT_FALSE(stage.upgradePanel->ActiveSelf());
    EXPECT_FALSE(stage.coinText->ActiveSelf());
    // Going back to stage 0 and raising the load event shows that hiding is not final: the next
    // level brings the money display back.
    level.SetLevelStageNumber(0);
    LevelManager::OnLevelLoadComplete.Raise(level);
    EXPECT_TRUE(stage.coinText->ActiveSelf());
}

} // namespace
} // namespace economy_test
