/*
 * Checks haptic feedback at three levels: the static calls for single game moments, the controller
 * that turns level events into presets, and the adapter that records presets and drives a motor
 * when it has one. The results are read from Haptics::Played(), a shared list that grows until it
 * is cleared or reset. The vibration switch lives in the device store, where the tests write it
 * directly.
 */
#include "framework/tools/Haptic.h"

#include "framework/levels/LevelManager.h"
#include "framework/tools/LevelHapticController.h"
#include "platform/core/Application.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/RumbleMotor.h"
#include "tests/framework/FrameworkFixture.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Keystone::Scripts::Tools {
namespace {

using engine::HapticPreset;
using engine::Haptics;
using LevelManagement::Level;
using LevelManagement::LevelHapticController;
using LevelManagement::LevelManager;
using Presets = std::vector<HapticPreset>;

// Records the pulses a device would get.
class RecordingMotor final : public engine::RumbleMotor {
public:
    explicit RecordingMotor(std::vector<engine::RumblePulse>& pulses) : _pulses(pulses) {}
    void Rumble(const engine::RumblePulse& pulse) override { _pulses.push_back(pulse); }

private:
    // A reference, because the adapter takes ownership of the motor and may destroy it while the
    // test still reads the pulses. The vector must outlive the motor.
    std::vector<engine::RumblePulse>& _pulses;
};

class HapticTest : public framework_test::FrameworkFixture {
protected:
    // Covers three states: on, off and never set. Deleting the key first means that an empty
    // optional leaves no value from an earlier call behind.
    void SetVibrationSwitch(std::optional<bool> on) {
        store().DeleteKey("haptic-settings");
        if (on) {
            store().SetString("haptic-settings", *on ? "True" : "False");
        }
    }
};

TEST_F(HapticTest, EachMomentPlaysItsPresetAndOnlyTheCutAsksTheVibrationSwitch) {
    // The gated flag marks a moment that plays only when the vibration switch allows it; the
    // others ignore the switch.
    const struct {
        const char* name;
        std::function<void()> play;
        HapticPreset preset;
        bool gated;
    } cases[] = {
        {"level complete", &Haptic::HapticLevelComplete, HapticPreset::HeavyImpact, false},
        {"level fail", &Haptic::HapticLevelFail, HapticPreset::Warning, false},
        {"collect currency", &Haptic::HapticCollectCurrency, HapticPreset::SoftImpact, false},
        {"enemy collide", &Haptic::HapticEnemyCollide, HapticPreset::MediumImpact, true},
        {"player shot", &Haptic::HapticPlayerShot, HapticPreset::RigidImpact, false},
        {"collect buff", &Haptic::HapticPlayerCollectBuff, HapticPreset::Selection, false},
    };
    for (const auto& c : cases) {
        for (const std::optional<bool> vibration :
             {std::optional<bool>(), std::optional<bool>(false), std::optional<bool>(true)}) {
            SCOPED_TRACE(::testing::Message()
                         << c.name << ", switch " << (vibration ? (*vibration ? "on" : "off") : "absent"));
            SetVibrationSwitch(vibration);
            // The list accumulates, so without this each pass would also see the presets of the
            // passes before it.
            Haptics::ClearPlayed();
            c.play();
            // An absent switch counts as off. For "enemy collide" with no stored value, gated is
            // true and value_or(false) is false, so nothing may play; "level fail" plays in the
            // same state.
            const bool plays = !c.gated || vibration.value_or(false);
            EXPECT_EQ(Haptics::Played(), plays ? Presets{c.preset} : Presets{});
        }
    }
}

TEST_F(HapticTest, LevelEventsPlayTheirPresetsWhateverTheSwitchSaysUntilTheControllerGoes) {
    // With the switch off, any preset heard below proves that the controller does not consult it.
    SetVibrationSwitch(false);
    Level& level = scene().CreateObject("Level").AddComponent<Level>();
    LevelHapticController* controller = nullptr;
    Build("Haptics", [&](engine::GameObject& o) { controller = &o.AddComponent<LevelHapticController>(); });
    LevelManager::OnLevelComplete.Raise(level);
    EXPECT_TRUE(Haptics::Played().empty()) << "listening starts before the first frame, not at creation";
    Step();

    LevelManager::OnLevelStart.Raise(level);
    LevelManager::OnLevelStageComplete.Raise(level);
    LevelManager::OnLevelComplete.Raise(level);
    LevelManager::OnLevelFail.Raise(level);
    // Four events are raised but three presets are expected, so one of the events stays silent.
    // The order of the presets is compared as well.
    EXPECT_EQ(Haptics::Played(),
              (Presets{HapticPreset::MediumImpact, HapticPreset::HeavyImpact, HapticPreset::Warning}));

    // The event is static and outlives the controller, so a listener left behind would still be
    // called here. The list is cleared after the step so that only the last event can fill it.
    engine::Destroy(controller->gameObject());
    Step();
    Haptics::ClearPlayed();
    LevelManager::OnLevelComplete.Raise(level);
    EXPECT_TRUE(Haptics::Played().empty());
}

TEST_F(HapticTest, TheAdapterRecordsEveryPresetAndRumblesTheDeviceItHas) {
    std::vector<engine::RumblePulse> pulses;
    Haptics::Play(HapticPreset::Selection);
    EXPECT_TRUE(pulses.empty()) << "a headless run has no device";

    Haptics::SetMotor(std::make_unique<RecordingMotor>(pulses));
    Haptics::Play(HapticPreset::HeavyImpact);
    Haptics::Play(HapticPreset::SoftImpact);
    // The first preset is in the list although it was played before a motor was set: recording
    // does not depend on a device, only the two pulses do.
    EXPECT_EQ(Haptics::Played(),
              (Presets{HapticPreset::Selection, HapticPreset::HeavyImpact, HapticPreset::SoftImpact}));
    // The next lines index both pulses, so a wrong count has to end the test here.
    ASSERT_EQ(pulses.size(), 2u);
    EXPECT_GT(pulses[0].lowFrequency, pulses[1].lowFrequency)
        << "heavy leans on the low motor harder than soft";
    for (const engine::RumblePulse& pulse : pulses) {
        EXPECT_GT(pulse.milliseconds, 0u);
        EXPECT_LE(pulse.lowFrequency, 1.f);
        EXPECT_LE(pulse.highFrequency, 1.f);
    }

    Haptics::Reset();
    EXPECT_TRUE(Haptics::Played().empty());
    // The pulse vector still exists after the reset, so an unchanged size of 2 shows that this
    // preset reached no motor.
    Haptics::Play(HapticPreset::Warning);
    EXPECT_EQ(pulses.size(), 2u) << "reset lets the device go";
}

} // namespace
} // namespace Keystone::Scripts::Tools
