#pragma once

// Internal to the GL backend.
#include "platform/render/GlFlatBatch.h"
#include "platform/render/GlResources.h"
#include "platform/ui/TextRasterizer.h"
#include "platform/ui/UiDrawList.h"

#include <glm/vec2.hpp>

namespace engine {

// Draws every canvas of the loaded scenes over the 3D picture: the draw list's triangles with their
// sprites, and labels rasterised at their canvas's pixel size.
class GlUiPass {
public:
    GlUiPass(const GlApi& gl, GlResources& resources, GlFlatBatch& batch)
        : _gl(gl), _resources(resources), _batch(batch) {}

    // Returns the draw calls made.
    int Draw(glm::ivec2 screen);
    // Lets go of label images not drawn for a while.
    void EndFrame() { _rasterizer.EndFrame(); }

private:
    std::shared_ptr<const TextImage> AddLabel(const Text& text, const glm::mat4& toScreen, glm::vec4 color);

    const GlApi& _gl;
    GlResources& _resources;
    GlFlatBatch& _batch;
    TextRasterizer _rasterizer;
    UiDrawList _list;
};

} // namespace engine
