/*
 * Checks the path from a moment in the game to a pulse on the device. Direct calls for single
 * moments and a controller that listens to level events both end in the haptics adapter, unless
 * the stored vibration switch silences them. The adapter keeps a list of the presets it played,
 * which the tests read, and passes pulses to a motor when it has one. That list is reached through
 * static calls and grows with each play, so tests clear it before checking a new step.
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
    // The pulses go into the test's own vector, because the motor is handed over to the adapter
    // and dropped on reset. The vector must outlive the motor.
    explicit RecordingMotor(std::vector<engine::RumblePulse>& pulses) : _pulses(pulses) {}
    void Rumble(const engine::RumblePulse& pulse) override { _pulses.push_back(pulse); }

private:
    std::vector<engine::RumblePulse>& _pulses;
};

class HapticTest : public framework_test::FrameworkFixture {
protected:
    // The player's one vibration switch, as either settings panel stores it (absent: on).
    void SetVibrationSwitch(std::optional<int> stored) {
        // Deleting first makes an empty optional mean a key that is absent, whatever an earlier
        // case stored.
        store().DeleteKey("VIBRATION1");
        if (stored) {
            store().SetInt("VIBRATION1", *stored);
        }
    }
};

TEST_F(HapticTest, EveryMomentPlaysItsPresetOnlyWhileTheVibrationSwitchIsOn) {
    const struct {
        const char* name;
        std::function<void()> play;
        HapticPreset preset;
    } cases[] = {
        {"level complete", &Haptic::HapticLevelComplete, HapticPreset::HeavyImpact},
        {"level fail", &Haptic::HapticLevelFail, HapticPreset::Warning},
        {"collect currency", &Haptic::HapticCollectCurrency, HapticPreset::SoftImpact},
        {"enemy collide", &Haptic::HapticEnemyCollide, HapticPreset::MediumImpact},
        {"player shot", &Haptic::HapticPlayerShot, HapticPreset::RigidImpact},
        {"collect buff", &Haptic::HapticPlayerCollectBuff, HapticPreset::Selection},
    };
    // An absent key counts as on, but a stored 2 counts as off, so the switch is not a simple test
    // for non-zero.
    const struct {
        std::optional<int> stored;
        bool plays;
    } switches[] = {{std::nullopt, true}, {0, false}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        for (const auto& vibration : switches) {
            // In the trace -1 stands for the absent key.
            SCOPED_TRACE(::testing::Message() << c.name << ", switch " << vibration.stored.value_or(-1));
            SetVibrationSwitch(vibration.stored);
            Haptics::ClearPlayed();
            c.play();
            EXPECT_EQ(Haptics::Played(), vibration.plays ? Presets{c.preset} : Presets{});
        }
    }
}

TEST_F(HapticTest, LevelEventsPlayTheirPresetsWhileTheSwitchIsOnAndUntilTheControllerGoes) {
    Level& level = scene().CreateObject("Level").AddComponent<Level>();
    LevelHapticController* controller = nullptr;
    Build("Haptics", [&](engine::GameObject& o) { controller = &o.AddComponent<LevelHapticController>(); });
    LevelManager::OnLevelComplete.Raise(level);
    EXPECT_TRUE(Haptics::Played().empty()) << "listening starts before the first frame, not at creation";
    Step();

    // Four events give three presets. Complete and fail play the same presets as their direct
    // calls above, so start and stage complete account for one MediumImpact between them.
    LevelManager::OnLevelStart.Raise(level);
    LevelManager::OnLevelStageComplete.Raise(level);
    LevelManager::OnLevelComplete.Raise(level);
    LevelManager::OnLevelFail.Raise(level);
    EXPECT_EQ(Haptics::Played(),
              (Presets{HapticPreset::MediumImpact, HapticPreset::HeavyImpact, HapticPreset::Warning}));

    // The controller is already listening when the switch changes, so the switch has to be read at
    // each event and not just once at the start.
    SetVibrationSwitch(0);
    Haptics::ClearPlayed();
    LevelManager::OnLevelComplete.Raise(level);
    EXPECT_TRUE(Haptics::Played().empty()) << "vibration off keeps the phone still at level events too";

    // The switch goes back on first, so the silence that follows can only come from the controller
    // being gone. The step gives the destruction a frame to take effect.
    SetVibrationSwitch(1);
    engine::Destroy(controller->gameObject());
    Step();
    LevelManager::OnLevelComplete.Raise(level);
    EXPECT_TRUE(Haptics::Played().empty());
}

TEST_F(HapticTest, TheAdapterRecordsEveryPresetAndRumblesTheDeviceItHas) {
    std::vector<engine::RumblePulse> pulses;
    // Played before a motor is set, this preset gives no pulse but still enters the record, which
    // is why it heads the list below.
    Haptics::Play(HapticPreset::Selection);
    EXPECT_TRUE(pulses.empty()) << "a headless run has no device";

    Haptics::SetMotor(std::make_unique<RecordingMotor>(pulses));
    Haptics::Play(HapticPreset::HeavyImpact);
    Haptics::Play(HapticPreset::SoftImpact);
    EXPECT_EQ(Haptics::Played(),
              (Presets{HapticPreset::Selection, HapticPreset::HeavyImpact, HapticPreset::SoftImpact}));
    // Fatal on a mismatch, because the next lines index the vector.
    ASSERT_EQ(pulses.size(), 2u);
    EXPECT_GT(pulses[0].lowFrequency, pulses[1].lowFrequency)
        << "heavy leans on the low motor harder than soft";
    // Whatever the preset, a pulse must last some time and may not drive either motor value above
    // 1.
    for (const engine::RumblePulse& pulse : pulses) {
        EXPECT_GT(pulse.milliseconds, 0u);
        EXPECT_LE(pulse.lowFrequency, 1.f);
        EXPECT_LE(pulse.highFrequency, 1.f);
    }

    Haptics::Reset();
    EXPECT_TRUE(Haptics::Played().empty());
    Haptics::Play(HapticPreset::Warning);
    EXPECT_EQ(pulses.size(), 2u) << "reset lets the device go";
}

} // namespace
} // namespace Keystone::Scripts::Tools
