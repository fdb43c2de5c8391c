/*
 * Takes ownership of a picture's pixels, gives it a process-wide id and throws unless the data
 * holds exactly four bytes per pixel.
 */
#include "platform/ui/Sprite.h"

#include <atomic>
#include <stdexcept>

namespace engine {
namespace {
// Atomic, so sprites made on different threads get distinct ids.
std::atomic<std::uint64_t> nextSpriteId{1};
}

Sprite::Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba, glm::vec4 border)
    : _name(std::move(name)), _width(width), _height(height), _rgba(std::move(rgba)), _border(border),
      _id(nextSpriteId++) {
    if (width <= 0 || height <= 0 || _rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        throw std::invalid_argument("sprite \"" + _name + "\": pixel data does not match its size");
    }
}

} // namespace engine
