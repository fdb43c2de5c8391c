#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Sound made in memory: float samples from -1 to 1, interleaved when there are two channels.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int frequency = 44100, int channels = 1);

    const std::string& Name() const { return _name; }
    const std::vector<float>& Samples() const { return _samples; }
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    // Sample frames (one sample per channel each).
    std::size_t Frames() const { return _samples.size() / static_cast<std::size_t>(_channels); }
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(_frequency); }
    std::uint64_t Id() const { return _id; }

    // Takes of the same sound (a little higher, a little lower): a one-shot of this clip plays the
    // next take in turn, so a sound heard a hundred times a level never sounds mechanical.
    void SetVariants(std::vector<std::shared_ptr<const AudioClip>> variants) { _variants = std::move(variants); }
    const std::shared_ptr<const AudioClip>* NextVariant() const {
        if (_variants.empty()) {
            return nullptr;
        }
        return &_variants[_nextVariant++ % _variants.size()];
    }

private:
    std::vector<std::shared_ptr<const AudioClip>> _variants;
    mutable std::size_t _nextVariant = 0;
    std::string _name;
    std::vector<float> _samples;
    int _frequency;
    int _channels;
    std::uint64_t _id;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
