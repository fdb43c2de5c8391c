/*
 * Synthesises the game's sound effects from short lists of notes, so no audio files are read here.
 * Recipe maps a key to its notes, Clip renders them once and keeps the result, and AudioList pairs
 * the clip of each key with a volume for the audio manager. Some sounds also get several takes at
 * slightly different pitches.
 */
#include "content/screens/StudioSounds.h"

#include "platform/audio/AudioSynth.h"

#include <stdexcept>

namespace game {
namespace {

using engine::AudioSynth;
using Note = AudioSynth::Note;
using Wave = AudioSynth::Wave;

// Keys are matched exactly, case included. Fields a note leaves out keep the defaults of Note.
std::vector<Note> Recipe(std::string_view key) {
    if (key == "CoinCut") {
        // Two bright partials with a fast decay: a metallic ting.
        return {
            Note{.frequency = 2093.f, .duration = 0.22f, .volume = 0.45f, .attack = 0.002f, .release = 0.2f},
            Note{
                .frequency = 3136.f, .duration = 0.16f, .volume = 0.25f, .attack = 0.002f, .release = 0.15f}};
    }
    if (key == "CoinDrop") {
        // The tone slides from 520 down to 300, with a shorter burst of noise for the impact.
        return {Note{.frequency = 520.f,
                     .duration = 0.07f,
                     .volume = 0.5f,
                     .wave = Wave::Triangle,
                     .attack = 0.001f,
                     .release = 0.06f,
                     .endFrequency = 300.f},
                Note{.frequency = 0.f,
                     .duration = 0.03f,
                     .volume = 0.18f,
                     .wave = Wave::Noise,
                     .attack = 0.001f,
                     .release = 0.025f}};
    }
    // Built like CoinDrop but lower and longer: 340 down to 190 over 0.09 seconds, against 520 to
    // 300 over 0.07.
    if (key == "CoinDropToFunnel") {
        return {Note{.frequency = 340.f,
                     .duration = 0.09f,
                     .volume = 0.5f,
                     .wave = Wave::Triangle,
                     .attack = 0.001f,
                     .release = 0.08f,
                     .endFrequency = 190.f},
                Note{.frequency = 0.f,
                     .duration = 0.04f,
                     .volume = 0.12f,
                     .wave = Wave::Noise,
                     .attack = 0.001f,
                     .release = 0.035f}};
    }
    // The later notes start 0.06 seconds apart and each lasts at least 0.12, so they overlap and
    // ring together. The last one ends at 0.3 seconds.
    if (key == "CoinClone") {
        // A rising arpeggio: C6, E6, G6.
        return {
            Note{.frequency = 1047.f, .duration = 0.12f, .volume = 0.35f, .release = 0.08f},
            Note{.frequency = 1319.f, .duration = 0.12f, .volume = 0.35f, .release = 0.08f, .start = 0.06f},
            Note{.frequency = 1568.f, .duration = 0.18f, .volume = 0.35f, .release = 0.14f, .start = 0.12f}};
    }
    if (key == "ButtonPress") {
        return {Note{.frequency = 1200.f,
                     .duration = 0.035f,
                     .volume = 0.4f,
                     .wave = Wave::Square,
                     .attack = 0.001f,
                     .release = 0.03f,
                     .endFrequency = 800.f}};
    }
    if (key == "RopeSnap") {
        // A crack of noise over a falling thump.
        return {Note{.frequency = 0.f,
                     .duration = 0.09f,
                     .volume = 0.55f,
                     .wave = Wave::Noise,
                     .attack = 0.001f,
                     .release = 0.08f},
                Note{.frequency = 180.f,
                     .duration = 0.22f,
                     .volume = 0.5f,
                     .wave = Wave::Triangle,
                     .attack = 0.002f,
                     .release = 0.2f,
                     .endFrequency = 70.f}};
    }
    if (key == "TurboTick") {
        // Short and light: taps come several a second.
        return {Note{.frequency = 1700.f,
                     .duration = 0.03f,
                     .volume = 0.35f,
                     .wave = Wave::Triangle,
                     .attack = 0.001f,
                     .release = 0.026f,
                     .endFrequency = 1150.f},
                Note{.frequency = 0.f,
                     .duration = 0.012f,
                     .volume = 0.08f,
                     .wave = Wave::Noise,
                     .attack = 0.001f,
                     .release = 0.01f}};
    }
    if (key == "PayOut") {
        // A register's ka-ching: a rattle, then two bright bell notes.
        return {Note{.frequency = 0.f,
                     .duration = 0.035f,
                     .volume = 0.12f,
                     .wave = Wave::Noise,
                     .attack = 0.001f,
                     .release = 0.03f},
                Note{.frequency = 1976.f, .duration = 0.07f, .volume = 0.28f, .attack = 0.002f, .release = 0.06f},
                Note{.frequency = 2637.f,
                     .duration = 0.2f,
                     .volume = 0.3f,
                     .attack = 0.002f,
                     .release = 0.18f,
                     .start = 0.05f}};
    }
    if (key == "TargetFanfare") {
        // G5, C6, E6 up to a held C major chord with G6 on top.
        const auto brass = [](float frequency, float start, float duration, float volume) {
            // The release is a share of the length, so short and held notes fade alike: 0.066 of
            // 0.11 seconds, 0.33 of 0.55.
            return Note{.frequency = frequency,
                        .duration = duration,
                        .volume = volume,
                        .wave = Wave::Square,
                        .attack = 0.01f,
                        .release = duration * 0.6f,
                        .start = start};
        };
        // The first three notes start 0.1 seconds apart and last 0.11, so each runs slightly into
        // the next. At 0.3 the chord enters together, its two lower notes at 0.1 volume under the
        // top one's 0.16, and it ends at 0.85.
        return {brass(784.f, 0.f, 0.11f, 0.16f),     brass(1047.f, 0.1f, 0.11f, 0.16f),
                brass(1319.f, 0.2f, 0.11f, 0.16f),   brass(1568.f, 0.3f, 0.55f, 0.16f),
                brass(1319.f, 0.3f, 0.55f, 0.1f),    brass(1047.f, 0.3f, 0.55f, 0.1f),
                Note{.frequency = 3136.f, .duration = 0.4f, .volume = 0.12f, .release = 0.35f, .start = 0.3f}};
    }
    // A key added to Keys needs a recipe above, or AudioList throws when it reaches that key.
    throw std::out_of_range("no studio sound named \"" + std::string(key) + "\"");
}

} // namespace

// Each key is rendered on first use, and later calls share the same clip. The transparent
// comparator lets the lookup take a string_view without building a string.
engine::AudioClipPtr StudioSounds::Clip(std::string_view key) {
    static std::map<std::string, engine::AudioClipPtr, std::less<>> clips;
    if (const auto found = clips.find(key); found != clips.end()) {
        return found->second;
    }
    const std::vector<Note> recipe = Recipe(key);
    // A copy, so that setting variants below changes this clip and not the object the synthesiser
    // returned.
    auto clip = std::make_shared<engine::AudioClip>(*AudioSynth::Clip(std::string(key), recipe));
    if (key == "CoinCut" || key == "CoinDrop" || key == "CoinClone" || key == "PayOut" || key == "TurboTick") {
        std::vector<engine::AudioClipPtr> takes;
        // The first take keeps the written pitch. For CoinCut's 2093 the others give about 2219,
        // 1988, 2323 and 1884.
        for (const float pitch : {1.f, 1.06f, 0.95f, 1.11f, 0.9f}) {
            std::vector<Note> notes = recipe;
            for (Note& note : notes) {
                // Start and end are scaled by the same factor, so a slide keeps its shape: at 0.9
                // CoinDrop falls from 468 to 270. Noise notes are written with frequency 0 and
                // stay there.
                note.frequency *= pitch;
                note.endFrequency *= pitch;
            }
            takes.push_back(AudioSynth::Clip(std::string(key), notes));
        }
        clip->SetVariants(std::move(takes));
    }
    // Stored only when complete, so a key whose recipe throws leaves no entry behind.
    clips.emplace(std::string(key), clip);
    return clip;
}

// The list follows the order of Keys. A key missing from volumes plays at 1, and a name in volumes
// that is not in Keys is ignored. The first call renders every clip not made yet.
std::vector<Controllers::AudioData> StudioSounds::AudioList(const std::map<std::string, float>& volumes) {
    std::vector<Controllers::AudioData> list;
    for (const std::string_view key : Keys) {
        // This map has the default comparator, so the lookup needs a real string.
        const auto volume = volumes.find(std::string(key));
        list.push_back({std::string(key), Clip(key), volume == volumes.end() ? 1.f : volume->second});
    }
    return list;
}

} // namespace game
