#pragma once

#include "platform/render/Renderer.h"

#include <memory>

namespace engine {

class Window;

// The GL ES 3.0 / GL 3.3 backend: lit instanced meshes (one draw call per mesh), tubes, trails, a
// gradient background per camera, then the canvases with their sprites and labels.
class GlRenderer final : public Renderer {
public:
    // Throws std::runtime_error when the context lacks an entry point or a shader does not build.
    explicit GlRenderer(Window& window);
    ~GlRenderer() override;

    void Render() override;
    bool Capture(Screenshot& out) override;
    void Finish() override;
    // Draw calls issued by the last frame.
    int DrawCalls() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
