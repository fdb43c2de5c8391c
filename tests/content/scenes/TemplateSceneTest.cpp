/*
 * Plays the template scene through simulated taps, from the first menu to a win or a loss and
 * back. The fixture installs an in-memory store and sets the build list before it loads scene 0,
 * so every test starts without saved progress. Buttons are found by object name and pressed at the
 * middle of their rectangle, which takes each step through input, menu and game state together.
 * Results are then read from the game instance, the analytics log and the device store.
 */
#include "content/scenes/TemplateScene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "publisher/template/Game.h"
#include "publisher/template/Map.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game {
namespace {

using States = Vantor::Game::States;

// The template as --template runs it: the hub from the start-up hook, then the template's one scene,
// played with taps.
class TemplateSceneTest : public engine::test::SceneFixture {
protected:
    TemplateSceneTest() {
        engine::test::ResetEngine();
        engine::DeviceStore::Install(std::make_unique<engine::MemoryStore>());
        engine::AnalyticsLog::Clear();
        engine::SceneManager::SetBuildList(TemplateBuildList());
        engine::SceneManager::LoadScene(0);
        // The tests read the game instance and its map straight away, so the loaded scene gets two
        // frames first.
        Step(2);
    }
    ~TemplateSceneTest() override {
        // The engine is reset while the store is still installed, so objects torn down here can
        // still reach it.
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
    }

    // Down and up on the named button, a frame apart, then a frame for the next screen to wake.
    void Tap(const char* name) {
        engine::GameObject* object = engine::SceneManager::ActiveScene().Find(name);
        // A fatal assertion in here returns from Tap only; the calling test carries on and is
        // marked as failed.
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->ActiveInHierarchy()) << name;
        const auto corners = engine::RectTransform::Of(*object).GetWorldCorners();
        // Corners 0 and 2 are diagonal opposites, so their mean is the middle: (100, 40) and (300,
        // 120) give (200, 80).
        const glm::vec2 center = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
        engine::Input::PushDown(center);
        Step();
        engine::Input::PushUp(center);
        Step(2);
    }
    static Vantor::Game& Game() { return *Vantor::Game::instance; }
};

TEST_F(TemplateSceneTest, PlayAMapWinLoseAndBackEachThroughTheMenus) {
    ASSERT_TRUE(Vantor::Game::instance);
    EXPECT_EQ(Game().state(), States::Home);
    ASSERT_TRUE(Game().map);

    // The rows form one walk, so their order matters: each tap starts from the state the row
    // before it left. Both result screens lead to Home, not straight into another round.
    const struct {
        const char* button;
        States after;
    } taps[] = {
        {"Play", States::Playing}, {"Back", States::Home},    {"Play", States::Playing},
        {"Lose", States::Lose},    {"Retry", States::Home},   {"Play", States::Playing},
        {"Win", States::Win},      {"Next", States::Home},
    };
    for (const auto& t : taps) {
        Tap(t.button);
        EXPECT_EQ(Game().state(), t.after) << t.button;
    }
    // Of the three rounds played, one is left by Back, one lost and one won. Only the last two
    // count as finished.
    int finished = 0;
    for (const auto& line : engine::AnalyticsLog::Lines()) {
        finished += line.at("name") == "vt_level_finished" ? 1 : 0;
    }
    EXPECT_EQ(finished, 2);
    // The fallback of 0 makes a key that was never written fail here.
    EXPECT_EQ(engine::DeviceStore::Get().GetInt("LEVEL1", 0), 2);
}

// Win and lose each lay an opaque card over the map: no text of the map is left showing beside it.
TEST_F(TemplateSceneTest, AResultCardCoversEveryTextOfTheMap) {
    for (const char* outcome : {"Win", "Lose"}) {
        SCOPED_TRACE(outcome);
        Tap("Play");
        Tap(outcome);
        engine::GameObject* menu = engine::SceneManager::ActiveScene().Find(
            std::string(outcome) == "Win" ? "MenuWin" : "MenuLose");
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->ActiveInHierarchy());
        const engine::GameObject* card = nullptr;
        for (const engine::Transform* child : menu->transform().Children()) {
            if (child->gameObject().Name() == "Panel") {
                card = &child->gameObject();
            }
        }
        ASSERT_NE(card, nullptr);
        const auto cover = engine::RectTransform::Of(const_cast<engine::GameObject&>(*card)).GetWorldCorners();
        ASSERT_TRUE(Game().map);
        const auto texts = Game().map->gameObject().GetComponentsInChildren<engine::Text>();
        // Without this check an empty list would let the loop pass with nothing compared.
        ASSERT_FALSE(texts.empty());
        for (const engine::Text* text : texts) {
            const auto box = engine::RectTransform::Of(const_cast<engine::GameObject&>(text->gameObject()))
                                 .GetWorldCorners();
            // Corner 0 holds the smallest x and y and corner 2 the largest, so the four
            // comparisons together mean that the text lies wholly inside the card. Shared edges
            // are allowed.
            EXPECT_GE(box[0].x, cover[0].x) << text->GetText();
            EXPECT_GE(box[0].y, cover[0].y) << text->GetText();
            EXPECT_LE(box[2].x, cover[2].x) << text->GetText();
            EXPECT_LE(box[2].y, cover[2].y) << text->GetText();
        }
        // Goes back to Home, because the next outcome begins with a tap on Play.
        Tap(std::string(outcome) == "Win" ? "Next" : "Retry");
    }
}

} // namespace
} // namespace game
