#pragma once

#include "platform/audio/AudioClip.h"

#include <string>
#include <vector>

namespace engine {

// Sounds synthesised at start (the repository carries no recordings): notes with an attack/release
// envelope and an optional pitch glide, laid one after another or mixed together.
class AudioSynth {
public:
    static constexpr int kRate = 44100;

    enum class Wave { Sine, Square, Triangle, Noise };
    struct Note {
        float frequency = 440.f;
        float duration = 0.1f; // seconds
        float volume = 0.5f;
        Wave wave = Wave::Sine;
        float attack = 0.005f;    // seconds
        float release = 0.05f;    // seconds, exponential-ish fade at the end
        float endFrequency = 0.f; // glide target; 0: none
        float start = 0.f;        // seconds from the clip's start (for chords and arpeggios)
    };

    // Mono samples of one note.
    static std::vector<float> Render(const Note& note);
    // The notes mixed at their start times into one mono clip.
    static AudioClipPtr Clip(std::string name, const std::vector<Note>& notes);
};

} // namespace engine
