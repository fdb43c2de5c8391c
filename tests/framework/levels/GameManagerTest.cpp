/*
 * Checks that GameManager follows the level events by setting the physics gravity: a load brings
 * back the value found when the manager was created, and a completed stage switches to
 * customGravity. Between events the tests set another gravity, so that a check passes just when
 * the event really wrote the value.
 */
#include "framework/levels/GameManager.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/framework/levels/LevelFixture.h"

namespace Controllers {
namespace {

class GameManagerTest : public framework_test::LevelFixture {
protected:
    GameManager& CreateGameManager() {
        GameManager* manager = nullptr;
        Build("GameManager", [&](engine::GameObject& object) {
            manager = &object.AddComponent<GameManager>();
            manager->customGravity = stageTwo;
        });
        return *manager;
    }

    engine::PhysicsWorld& World() { return scene().System<engine::PhysicsWorld>(); }

    const glm::vec3 stageOne{0.f, -5.f, 0.f};
    const glm::vec3 stageTwo{0.f, -30.f, 0.f};
};

TEST_F(GameManagerTest, SwitchesGravityBetweenTheStages) {
    // Must come before CreateGameManager, which takes the current gravity as the one for stage
    // one.
    World().SetGravity(stageOne);
    CreateGameManager();
    World().SetGravity({0.f, -1.f, 0.f});
    LevelManager& levels = CreateManager(2);
    EXPECT_EQ(World().Gravity(), stageOne) << "a load restores the gravity found at creation";

    levels.LevelStart();
    levels.LevelStageComplete();
    EXPECT_EQ(World().Gravity(), stageTwo);
    World().SetGravity({0.f, -1.f, 0.f});
    levels.LevelStageComplete();
    EXPECT_EQ(World().Gravity(), stageTwo) << "every stage completion sets it";

    levels.LevelComplete();
    // The next level loads 1 s after completion, so 1.1 s is enough to see gravity go back.
    StepSeconds(1.1f);
    EXPECT_EQ(levels.ActiveLevel()->LevelNumber(), 2);
    EXPECT_EQ(World().Gravity(), stageOne);
}

TEST_F(GameManagerTest, StageZeroAnnouncementsAndDestroyedManagersLeaveGravityAlone) {
    CreateGameManager();
    engine::GameObject& object = scene().CreateObject("Level");
    Level& level = object.AddComponent<Level>();
    World().SetGravity(stageOne);
    // Raised by hand, without a LevelManager, because the level still has stage number 0, for
    // which gravity must stay as it is.
    LevelManager::OnLevelStageComplete.Raise(level);
    EXPECT_EQ(World().Gravity(), stageOne);

    engine::Destroy(*scene().Find("GameManager"));
    Step();
    // Stage 1 would switch gravity if the destroyed manager were still listening.
    level.SetLevelStageNumber(1);
    LevelManager::OnLevelStageComplete.Raise(level);
    LevelManager::OnLevelLoadComplete.Raise(level);
    EXPECT_EQ(World().Gravity(), stageOne);
}

} // namespace
} // namespace Controllers
