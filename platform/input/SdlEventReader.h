#pragma once

#include "platform/graphics/Letterbox.h"
#include "platform/input/SdlPointerTranslator.h"

#include <functional>
#include <glm/vec2.hpp>

namespace engine {

// Where pointers land in a window: SDL's window size (mouse coordinates), the back buffer's size in
// pixels, and the game's screen on that back buffer.
struct PointerSurface {
    glm::ivec2 windowSize{0};
    glm::ivec2 drawableSize{0};
    Letterbox screen;
};

// Reads SDL's event queue once a frame. Pointers go to Input in the screen's pixels; a press on a bar
// beside the screen is dropped, while a drag that leaves the screen goes on. Quit requests, resizes
// (the screen's size) and trips to the background go to Application.
class SdlEventReader {
public:
    // surface is asked for the window's sizes at every poll and after a resize.
    explicit SdlEventReader(std::function<PointerSurface()> surface);

    void Poll();

private:
    void Refresh();

    std::function<PointerSurface()> _surface;
    PointerSurface _current;
    SdlPointerTranslator _pointers;
};

} // namespace engine
