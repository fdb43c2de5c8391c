/*
 * Checks that the recording device keeps a bounded history and drops the oldest sounds first.
 */
#include "platform/audio/AudioSynth.h"
#include "platform/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(NullAudioDeviceTest, ARunOfAnyLengthKeepsOnlyTheLatestSounds) {
    NullAudioDevice device;
    const AudioClipPtr clips[] = {AudioSynth::Clip("Cut", {{.frequency = 880.f, .duration = 0.01f}}),
                                  AudioSynth::Clip("Drop", {{.frequency = 440.f, .duration = 0.01f}})};
    // If 4 sounds were kept, 13 would be played and indexes 9 to 12 would remain: "Drop" at the
    // front, "Cut" at the back with volume 12/13. The volume differs for every play, so it
    // identifies the very last one.
    const std::size_t played = NullAudioDevice::kPlayedKept * 3 + 1;
    for (std::size_t i = 0; i < played; ++i) {
        device.Play(clips[i % 2], static_cast<float>(i) / static_cast<float>(played), false);
    }
    ASSERT_EQ(device.Played().size(), NullAudioDevice::kPlayedKept);
    EXPECT_EQ(device.Played().back().clip, "Cut") << "the last sound played is the last one kept";
    EXPECT_FLOAT_EQ(device.Played().back().volume, static_cast<float>(played - 1) / static_cast<float>(played));
    EXPECT_EQ(device.Played().front().clip, (played - NullAudioDevice::kPlayedKept) % 2 == 0 ? "Cut" : "Drop");
}

} // namespace
} // namespace engine
