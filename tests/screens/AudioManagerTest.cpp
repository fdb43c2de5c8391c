/*
 * Asks AudioManager for sounds by key and checks what is played, at which volume and on which
 * source, under different states of the stored sound switch. One-shot sounds are seen in the
 * recorder's list of played clips; looping ones are seen in the source's own clip and playing
 * state. Tests set the switch before they ask, since the answer depends on it.
 */
#include "screens/AudioManager.h"

#include "platform/audio/AudioSynth.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "tests/framework/FrameworkFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace Controllers {
namespace {

class AudioManagerTest : public framework_test::FrameworkFixture {
protected:
    AudioManagerTest() {
        engine::GameObject& object = scene().CreateObject("Audio");
        manager = &object.AddComponent<AudioManager>();
        const auto clip = [](const char* name, float seconds) {
            return engine::AudioSynth::Clip(name, {engine::AudioSynth::Note{.duration = seconds}});
        };
        // Clip names differ from the keys, so the recorder tells the two CoinCut entries apart:
        // cut at 0.7 and second cut at 0.1.
        manager->audioList = {{"CoinCut", clip("cut", 0.2f), 0.7f},
                              {"CoinDrop", clip("drop", 0.1f), 0.4f},
                              {"CoinCut", clip("second cut", 0.2f), 0.1f}};
        source = &scene().CreateObject("Coin").AddComponent<engine::AudioSource>();
    }

    // The player's one sound switch, as either settings panel stores it (absent: on).
    void SetSoundSwitch(std::optional<int> stored) {
        // Deleting first makes an absent switch possible: with no value given, the key stays out
        // of the store.
        store().DeleteKey("SOUNDEFFECT1");
        if (stored) {
            store().SetInt("SOUNDEFFECT1", *stored);
        }
    }

    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& sound : engine::AudioSystem::Recorder()->Played()) {
            names.push_back(sound.clip);
        }
        return names;
    }

    AudioManager* manager = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioManagerTest, PlaysOnlyWhileTheStoredSoundSwitchIsOn) {
    // On means absent or exactly 1; a stored 2 counts as off, as 0 does.
    const struct {
        std::optional<int> stored;
        bool plays;
    } cases[] = {{std::nullopt, true}, {0, false}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or(-1));
        SetSoundSwitch(c.stored);
        // The recorder keeps adding to its list, so without this the case for 0 would still see
        // the two clips of the case before.
        engine::AudioSystem::Recorder()->ClearPlayed();
        manager->Play("CoinCut", *source, false);
        manager->PlayAudio("CoinDrop", *source, false);
        EXPECT_EQ(Played(), c.plays ? (std::vector<std::string>{"cut", "drop"}) : std::vector<std::string>{});
    }
}

TEST_F(AudioManagerTest, TheFirstEntryOfTheKeyPlaysOnceAtItsVolumeOnTopOfTheSourcesOwnClip) {
    SetSoundSwitch(1);
    manager->Play("CoinCut", *source, false);
    ASSERT_EQ(Played(), (std::vector<std::string>{"cut"}));
    EXPECT_FLOAT_EQ(source->Volume(), 0.7f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::Recorder()->Played()[0].volume, 0.7f);
    EXPECT_EQ(source->Clip(), nullptr) << "a one-shot leaves the source's own clip alone";
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioManagerTest, ALoopingRequestMakesTheClipTheSourcesOwnAndRestartsIt) {
    SetSoundSwitch(1);
    manager->Play("CoinDrop", *source, true);
    EXPECT_EQ(source->Clip(), manager->audioList[1].clip);
    EXPECT_TRUE(source->IsPlaying());
    manager->Play("CoinCut", *source, true);
    EXPECT_EQ(source->Clip(), manager->audioList[0].clip) << "replaces what the source played";
    EXPECT_FLOAT_EQ(source->Volume(), 0.7f);
}

TEST_F(AudioManagerTest, AKeyWithoutAnEntryPlaysNothing) {
    SetSoundSwitch(1);
    // None of the entries has volume 0.3, so finding it afterwards shows that an unknown key
    // leaves the source's volume alone too.
    source->SetVolume(0.3f);
    manager->Play("CoinClone", *source, false);
    manager->Play("", *source, true);
    EXPECT_TRUE(Played().empty());
    EXPECT_FLOAT_EQ(source->Volume(), 0.3f);
}

TEST_F(AudioManagerTest, TurningTheSwitchOffLeavesPlayingSoundsAlone) {
    SetSoundSwitch(1);
    manager->Play("CoinCut", *source, true);
    // The switch counts at the moment of the request: CoinCut loops on, and the CoinDrop request
    // is ignored, or the source's clip would have become audioList[1].
    SetSoundSwitch(0);
    manager->Play("CoinDrop", *source, true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), manager->audioList[0].clip);
}

} // namespace
} // namespace Controllers
