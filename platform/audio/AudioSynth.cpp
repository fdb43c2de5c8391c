/*
 * Renders notes sample by sample as an oscillator shaped by an envelope, then adds them into one
 * buffer at their start offsets. Clip calls Render for each note, clamps the sum and wraps it as a
 * mono clip at kRate.
 */
#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

std::vector<float> AudioSynth::Render(const Note& note) {
    // A negative duration gives no samples; 0.5 s gives 22050.
    const auto frames = static_cast<std::size_t>(std::max(0.f, note.duration) * kRate);
    std::vector<float> out(frames);
    constexpr double twoPi = 6.283185307179586;
    double phase = 0.0;
    std::uint32_t noise = 0x9E3779B9u; // fixed seed: the same sound every run
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float u = frames > 1 ? static_cast<float>(i) / static_cast<float>(frames - 1) : 0.f;
        // The glide is linear over the note: from 400 to 800, the midpoint is at 600.
        const float f = note.endFrequency > 0.f ? note.frequency + (note.endFrequency - note.frequency) * u
                                                : note.frequency;
        // Phase is accumulated rather than computed from t, so a changing frequency bends the wave
        // without jumps.
        phase += twoPi * f / kRate;
        float v = 0.f;
        switch (note.wave) {
        case Wave::Sine:
            v = static_cast<float>(std::sin(phase));
            break;
        case Wave::Square:
            v = std::sin(phase) >= 0.0 ? 1.f : -1.f;
            break;
        case Wave::Triangle:
            v = static_cast<float>(2.0 / 3.14159265 * std::asin(std::sin(phase)));
            break;
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            // The upper 24 bits are scaled to the range from -1 to just under 1.
            v = static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.f;
            break;
        }
        float envelope = 1.f;
        if (note.attack > 0.f && t < note.attack) {
            envelope = t / note.attack;
        }
        const float left = note.duration - t;
        if (note.release > 0.f && left < note.release) {
            // Squaring makes the fade steep at first and gentle at the end: halfway through the
            // release the level is 0.25.
            const float r = std::max(0.f, left / note.release);
            envelope *= r * r;
        }
        out[i] = v * envelope * note.volume;
    }
    return out;
}

AudioClipPtr AudioSynth::Clip(std::string name, const std::vector<Note>& notes) {
    std::vector<float> mix;
    for (const Note& note : notes) {
        const std::vector<float> samples = Render(note);
        const auto offset = static_cast<std::size_t>(std::max(0.f, note.start) * kRate);
        // The buffer grows only when a note ends past it, so notes may come in any order and
        // overlap.
        if (mix.size() < offset + samples.size()) {
            mix.resize(offset + samples.size(), 0.f);
        }
        for (std::size_t i = 0; i < samples.size(); ++i) {
            mix[offset + i] += samples[i];
        }
    }
    for (float& v : mix) {
        v = std::clamp(v, -1.f, 1.f);
    }
    if (mix.empty()) {
        // Without notes or samples the clip still gets one silent frame.
        mix.push_back(0.f);
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(mix), kRate, 1);
}

} // namespace engine
