#pragma once

#include "platform/core/Scene.h"

#include <vector>

namespace engine {

class Canvas;

// The root canvases of a scene that are active and enabled, in the order they became so.
class CanvasRegistry final : public SceneSystem {
public:
    explicit CanvasRegistry(Scene&) {}
    void Add(Canvas& canvas) { _canvases.push_back(&canvas); }
    void Remove(Canvas& canvas) { std::erase(_canvases, &canvas); }
    const std::vector<Canvas*>& Canvases() const { return _canvases; }

    // Root canvases of every loaded scene, bottom first: by sorting order, then scene, then order of
    // activation (later ones on top).
    static std::vector<Canvas*> AllLoaded();

private:
    std::vector<Canvas*> _canvases;
};

} // namespace engine
