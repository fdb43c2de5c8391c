#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A frame's pixels: RGBA, top row first, alpha forced opaque.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Draws the loaded scenes: their cameras' views of the meshes, tubes and trails, then every canvas.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render() = 0;
    // The frame just drawn (before it is shown); false when the backend draws nothing.
    virtual bool Capture(Screenshot& out) = 0;
    // Waits until the GPU has finished the frame (benchmarks).
    virtual void Finish() {}
};

} // namespace engine
