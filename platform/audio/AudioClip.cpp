/*
 * Builds a clip, gives it a process-wide unique id and rejects sample data that does not form
 * whole frames.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <stdexcept>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency, int channels)
    : _name(std::move(name)), _samples(std::move(samples)), _frequency(frequency), _channels(channels),
      _id(nextClipId++) {
    // The channel test comes before the modulo, which therefore cannot divide by zero; five
    // samples in two channels throw.
    if (frequency <= 0 || (channels != 1 && channels != 2) ||
        _samples.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("audio clip \"" + _name +
                                    "\": needs a positive rate and 1 or 2 whole channels");
    }
}

} // namespace engine
