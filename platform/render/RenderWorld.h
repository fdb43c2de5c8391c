#pragma once

#include "platform/core/Scene.h"

#include <vector>

namespace engine {

class Camera;
class MeshRenderer;
class TrailRenderer;
class TubeRenderer;

// What a scene has to draw: its cameras and renderers that are active and enabled. Components add and
// remove themselves as they are enabled and disabled.
class RenderWorld final : public SceneSystem {
public:
    explicit RenderWorld(Scene&) {}

    void Add(Camera& camera) { _cameras.push_back(&camera); }
    void Remove(Camera& camera) { std::erase(_cameras, &camera); }
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(TubeRenderer& tube) { _tubes.push_back(&tube); }
    void Remove(TubeRenderer& tube) { std::erase(_tubes, &tube); }
    void Add(TrailRenderer& trail) { _trails.push_back(&trail); }
    void Remove(TrailRenderer& trail) { std::erase(_trails, &trail); }

    const std::vector<Camera*>& Cameras() const { return _cameras; }
    const std::vector<MeshRenderer*>& MeshRenderers() const { return _meshRenderers; }
    const std::vector<TubeRenderer*>& Tubes() const { return _tubes; }
    const std::vector<TrailRenderer*>& Trails() const { return _trails; }

private:
    std::vector<Camera*> _cameras;
    std::vector<MeshRenderer*> _meshRenderers; // unordered: removal swaps the last one in
    std::vector<TubeRenderer*> _tubes;
    std::vector<TrailRenderer*> _trails;
};

} // namespace engine
