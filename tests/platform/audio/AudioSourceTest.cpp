/*
 * Checks that an audio source turns its clip, volume, mute and active state into the right device
 * calls, and that synthesized clips have the expected length and range. The source tests play
 * through AudioSystem and read what the recording device noted, stepping the scene to let clips
 * run out. One test swaps in the real mixer and puts the recorder back afterwards, because the
 * installed device is shared by the whole process.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSynth.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/audio/NullAudioDevice.h"
#include "tests/support/SceneFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace engine {
namespace {

class AudioSourceTest : public test::SceneFixture {
protected:
    AudioSourceTest() {
        GameObject& go = scene().CreateObject("Music");
        source = &go.AddComponent<AudioSource>();
        music = AudioSynth::Clip("Music", {{.frequency = 220.f, .duration = 0.5f}});
        ting = AudioSynth::Clip("CoinCut", {{.frequency = 1760.f, .duration = 0.1f, .endFrequency = 2200.f}});
    }
    // Needs the recording device: Recorder() is null while a mixer is installed.
    const std::deque<NullAudioDevice::PlayedSound>& Played() { return AudioSystem::Recorder()->Played(); }

    AudioSource* source = nullptr;
    AudioClipPtr music;
    AudioClipPtr ting;
};

TEST_F(AudioSourceTest, PlayRestartsTheClipAndOneShotsPlayOverIt) {
    source->SetClip(music);
    source->SetVolume(0.8f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->PlayOneShot(ting, 0.5f);
    EXPECT_TRUE(source->IsPlaying()) << "a one-shot does not interrupt the clip";
    source->Play();
    ASSERT_EQ(Played().size(), 3u);
    EXPECT_EQ(Played()[0].clip, "Music");
    EXPECT_FLOAT_EQ(Played()[0].volume, 0.8f);
    EXPECT_EQ(Played()[1].clip, "CoinCut");
    // A one-shot's own volume is multiplied by the source's: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(Played()[1].volume, 0.4f);

    StepSeconds(0.6f); // longer than the clip
    EXPECT_FALSE(source->IsPlaying());
    source->SetLoop(true);
    source->Play();
    StepSeconds(2.f);
    EXPECT_TRUE(source->IsPlaying()) << "a looping clip plays until stopped";
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, MutedOrDisabledSourcesAreSilent) {
    source->SetClip(music);
    source->SetMute(true);
    source->Play();
    // Muting does not suppress the call; the sound reaches the device at volume 0, unlike on an
    // inactive source, where nothing is recorded.
    EXPECT_FLOAT_EQ(Played().back().volume, 0.f);
    source->SetMute(false);
    source->SetLoop(true);
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying()) << "deactivation stops the source";
    // Compared with a count taken beforehand, since the two earlier plays are already in the
    // record.
    const std::size_t before = Played().size();
    source->Play();
    source->PlayOneShot(ting);
    EXPECT_EQ(Played().size(), before);
}

TEST_F(AudioSourceTest, MixerPlaysOnTheDummyDriverOrIsOptional) {
    // The last argument 0 keeps a driver already chosen in the environment. It must be set before
    // Open, which picks the driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0); // never the machine's speakers in tests
    auto mixer = MixerAudioDevice::Open();
    if (!mixer) {
        EXPECT_TRUE(log.Contains("audio:", LogLevel::Warning));
        GTEST_SKIP() << "no audio driver here (tests run with SDL_AUDIODRIVER=dummy)";
    }
    AudioSystem::Install(std::move(mixer));
    EXPECT_EQ(AudioSystem::Recorder(), nullptr);
    source->SetClip(music);
    source->SetLoop(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Installing null brings the recorder back, which the other tests here rely on.
    AudioSystem::Install(nullptr);
    EXPECT_NE(AudioSystem::Recorder(), nullptr);
}

TEST(AudioSynth, NotesAreMixedAtTheirStartsWithinRange) {
    const AudioClipPtr chord =
        AudioSynth::Clip("Chime", {{.frequency = 523.f, .duration = 0.2f, .volume = 0.8f},
                                   {.frequency = 659.f, .duration = 0.2f, .volume = 0.8f, .start = 0.1f}});
    // The second note starts at 0.1 s and lasts 0.2 s, so the clip ends at 0.3 s. From 0.1 to 0.2
    // s both notes sound, and their volumes could add up to 1.6; the peak must still stay within
    // 1.
    EXPECT_NEAR(chord->Length(), 0.3f, 1e-3f);
    EXPECT_EQ(chord->Frequency(), AudioSynth::kRate);
    float peak = 0.f;
    for (float v : chord->Samples()) {
        peak = std::max(peak, std::abs(v));
    }
    EXPECT_LE(peak, 1.f);
    EXPECT_GT(peak, 0.5f);
    EXPECT_NEAR(chord->Samples().front(), 0.f, 1e-3f) << "the attack starts from silence";
}

} // namespace
} // namespace engine
