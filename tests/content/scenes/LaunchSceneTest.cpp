/*
 * Loads the first scene of the build list over an in-memory store and checks that two other
 * graphics keep the logo's alpha through fade in, hold and fade out. The sample moments are
 * computed from the game config's launch times, so the test follows the config when those change.
 * Graphics are looked up by object name, so renaming one in the scene breaks the lookup.
 */
#include "content/framework/GameConfig.h"
#include "content/scenes/GameBuildList.h"
#include "platform/core/SceneManager.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class LaunchSceneTest : public engine::test::SceneFixture {
protected:
    LaunchSceneTest() {
        engine::test::ResetEngine();
        engine::DeviceStore::Install(std::make_unique<engine::MemoryStore>());
        engine::SceneManager::SetBuildList(game::GameBuildList());
        engine::SceneManager::LoadScene(0);
    }
    ~LaunchSceneTest() override {
        // The engine is reset while the memory store is still installed, so an object that saves
        // during teardown still finds it.
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
    }

    static engine::Graphic& GraphicOf(const char* name) {
        engine::GameObject* object = engine::SceneManager::ActiveScene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<engine::Graphic>();
    }
};

// The launch screen tints its logo white, so a gold coin in the logo itself would show white.
TEST_F(LaunchSceneTest, TheGoldCoinsAndTheTitleFadeWithTheLogoInTheirOwnColours) {
    const game::GameConfig::Launch times = game::GameConfig::Load().launch;
    ASSERT_GT(times.fadeInTime, 0.1f);
    ASSERT_GT(times.fadeOutTime, 0.1f);
    const engine::Graphic& logo = GraphicOf("Logo");
    const engine::Graphic& coins = GraphicOf("Coins");
    const engine::Graphic& title = GraphicOf("Title");
    const auto followsTheLogo = [&] {
        EXPECT_FLOAT_EQ(coins.Color().a, logo.Color().a);
        EXPECT_FLOAT_EQ(title.Color().a, logo.Color().a);
        EXPECT_LE(coins.Color().r, 1.f) << "the coins are not tinted past their own colours";
    };
    Step();
    EXPECT_LT(logo.Color().a, 0.5f);
    followsTheLogo();
    // Lands about halfway through the hold, as far as possible from both fades, so the frame
    // already stepped cannot matter.
    StepSeconds(times.fadeInTime + times.delayTime * 0.5f);
    EXPECT_FLOAT_EQ(logo.Color().a, 1.f);
    followsTheLogo();
    // Finishes the hold and goes 80% into the fade out; a linear fade leaves an alpha near 0.2
    // there, under the 0.5 limit.
    StepSeconds(times.delayTime * 0.5f + times.fadeOutTime * 0.8f);
    EXPECT_LT(logo.Color().a, 0.5f);
    followsTheLogo();
}

} // namespace
