#pragma once

#include "platform/input/PointerEvent.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

union SDL_Event;

namespace engine {

// Turns SDL mouse and finger events into pointer events: the left mouse button is pointer 0, each finger
// gets the lowest free id from 1 while it is down. Mouse events that SDL synthesises from touches are
// dropped, so a tap is never seen twice. Only SdlEventReader and its tests use this.
class SdlPointerTranslator {
public:
    // windowSize is SDL's window size (mouse coordinates), drawableSize the pixel size of the back buffer.
    std::optional<PointerEvent> Translate(const SDL_Event& event, glm::ivec2 windowSize,
                                          glm::ivec2 drawableSize);
    void Reset() { _fingers.clear(); }

private:
    std::vector<std::int64_t> _fingers; // slot i holds the SDL finger of pointer i + 1; -1 when free
};

} // namespace engine
