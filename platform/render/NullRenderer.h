#pragma once

#include "platform/render/Renderer.h"

namespace engine {

// The headless backend: no window and no GL. Scenes keep their cameras, renderers and canvases and
// change state exactly as with a window; only nothing is drawn.
class NullRenderer final : public Renderer {
public:
    void Render() override { ++_frames; }
    bool Capture(Screenshot&) override { return false; }
    std::uint64_t Frames() const { return _frames; }

private:
    std::uint64_t _frames = 0;
};

} // namespace engine
