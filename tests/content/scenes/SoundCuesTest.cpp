/*
 * Counts the clips handed to a recording audio device to check that interface clicks, incoming
 * money and a completed target sound exactly as often as they should. The fixture loads scene 0,
 * marks the hints as seen, steps to scene 1 and then empties the recording, so a test counts from
 * zero. Counts keep growing within a test, so each check compares with a running total. Sounds are
 * caused either by simulated taps or by calling the currency controller and events directly.
 */
#include "content/scenes/GameBuildList.h"
#include "content/screens/ButtonClickSound.h"
#include "framework/currency/CurrencyController.h"
#include "framework/data/DataManager.h"
#include "framework/levels/LevelManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIStartCanvas.h"
#include "framework/ui/UIWinCanvas.h"
#include "gameplay/stage/IncomeTarget.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace game {
namespace {

using Keystone::Scripts::LevelManagement::LevelManager;
using Keystone::Scripts::UI::UIManager;

// The game as the app runs it, past the hints, with the sound switch on.
class SoundCuesTest : public engine::test::SceneFixture {
protected:
    SoundCuesTest() {
        engine::test::ResetEngine();
        engine::DeviceStore::Install(std::make_unique<engine::MemoryStore>());
        engine::SceneManager::SetBuildList(GameBuildList());
        engine::SceneManager::LoadScene(0);
        for (const char* key : {"SlotUnlock", "TapToSpeed", "SwerveFunnel", "TapDrop"}) {
            Keystone::Scripts::Data::Management::DataManager::Save(key, true);
        }
        for (int i = 0; i < 200 && engine::SceneManager::ActiveScene().BuildIndex() != 1; ++i) {
            Step();
        }
        Step();
        // Clears what the start itself played; otherwise the first counts would depend on the
        // launch.
        recorder().ClearPlayed();
    }
    ~SoundCuesTest() override {
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
    }

    static engine::NullAudioDevice& recorder() { return *engine::AudioSystem::Recorder(); }
    static long Heard(const std::string& clip) {
        return std::count_if(recorder().Played().begin(), recorder().Played().end(),
                             [&](const auto& sound) { return sound.clip == clip; });
    }
    static engine::Button& ButtonNamed(const char* name) {
        engine::GameObject* object = engine::SceneManager::ActiveScene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<engine::Button>();
    }
    void Tap(const engine::Button& button) {
        const auto corners =
            engine::RectTransform::Of(const_cast<engine::GameObject&>(button.gameObject())).GetWorldCorners();
        const glm::vec2 center = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
        engine::Input::PushDown(center);
        Step();
        engine::Input::PushUp(center);
        Step();
    }
};

TEST_F(SoundCuesTest, EveryButtonClicksOnceAndTheClickOutlivesTheSceneItReloads) {
    ASSERT_EQ(engine::SceneManager::ActiveScene().BuildIndex(), 1);
    // The order matters: settings must be closed again before the play button can take a tap.
    const struct {
        const char* button;
    } taps[] = {{"SettingsButton"}, {"CloseButton"}, {"PlayButton"}};
    long clicks = 0;
    for (const auto& t : taps) {
        Tap(ButtonNamed(t.button));
        // The total is raised by one per tap, so both a missing click and a doubled one fail.
        // Three taps here give 3, the next button makes 4 and the upgrade card 5.
        EXPECT_EQ(Heard("ButtonPress"), ++clicks) << t.button;
    }
    // The reference is taken before the reload and tested after it, so it shows whether this very
    // object survived. The count of one further down rules out a second clicker added by the
    // reloaded scene.
    const engine::Ref<ButtonClickSound> clicker =
        engine::SceneManager::PersistentScene().FindObjectOfType<ButtonClickSound>();
    ASSERT_TRUE(clicker);
    LevelManager::Instance()->LevelComplete();
    auto* win = dynamic_cast<Keystone::Scripts::UI::UIWinCanvas*>(UIManager::Instance().WinCanvas());
    // The win panel needs time to show its next button, which must be active before it can be
    // tapped.
    StepSeconds(0.7f);
    ASSERT_TRUE(win->nextButton->gameObject().ActiveInHierarchy());
    Tap(*win->nextButton);
    Step();
    EXPECT_EQ(Heard("ButtonPress"), ++clicks) << "next";
    EXPECT_TRUE(clicker) << "the click plays on a source the reload keeps";
    EXPECT_EQ(engine::SceneManager::PersistentScene().FindObjectsOfType<ButtonClickSound>().size(), 1u);

    StepSeconds(1.5f); // the panel fades off the cards
    // Money to pay with: with no video to offer, a card short of money takes no press.
    Keystone::Scripts::Currency::CurrencyController::Instance().AddMoneyForSlotObject(1000.f, glm::vec3(0.f));
    Step();
    Tap(ButtonNamed("SlotButton"));
    EXPECT_EQ(Heard("ButtonPress"), ++clicks) << "an upgrade card plays its own click, and only that";
}

TEST_F(SoundCuesTest, MoneyComingInKaChingsAtAPaceAndACompletedTargetPlaysTheFanfare) {
    auto& currency = Keystone::Scripts::Currency::CurrencyController::Instance();
    for (int i = 0; i < 5; ++i) {
        currency.AddMoneyForSlotObject(1.f, glm::vec3(0.f));
    }
    EXPECT_EQ(Heard("PayOut"), 1) << "five coins in one frame are one ka-ching";
    // Long enough for the pay-out sound to be allowed again, so the single coin that follows makes
    // the total 2.
    StepSeconds(0.2f);
    currency.AddMoneyForSlotObject(1.f, glm::vec3(0.f));
    EXPECT_EQ(Heard("PayOut"), 2);
    StepSeconds(0.2f);
    // The pause before this matters: without it, silence could come from the pacing and not from
    // the fact that money was spent.
    currency.RemoveMoney(1.f);
    EXPECT_EQ(Heard("PayOut"), 2) << "spending is not paid";

    EXPECT_EQ(Heard("TargetFanfare"), 0);
    // The event is raised directly, so no target has to be earned; the check for zero just before
    // shows that the pay-outs above did not set off the fanfare.
    Controllers::IncomeTarget::OnCompleteTargetMoney.Raise(100.f);
    EXPECT_EQ(Heard("TargetFanfare"), 1);
}

} // namespace
} // namespace game
