#include "platform/sdk/Haptics.h"
#include "platform/sdk/RumbleMotor.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Every coin cut plays a preset; the record of them must not grow for as long as the game runs.
TEST(HapticsTest, TheRecordKeepsOnlyTheNewestPresets) {
    Haptics::Reset();
    Haptics::SetMotor(nullptr);
    for (std::size_t i = 0; i < Haptics::KeptPresets + 3; ++i) {
        Haptics::Play(i < 3 ? HapticPreset::Warning : HapticPreset::Selection);
    }
    Haptics::Play(HapticPreset::HeavyImpact);
    ASSERT_EQ(Haptics::Played().size(), Haptics::KeptPresets);
    EXPECT_EQ(Haptics::Played().front(), HapticPreset::Selection) << "the oldest went first";
    EXPECT_EQ(Haptics::Played().back(), HapticPreset::HeavyImpact);
    Haptics::Reset();
}

} // namespace
} // namespace engine
