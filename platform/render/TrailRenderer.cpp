/*
 * Records the object's path as timed points, oldest first, and lists the trail in its scene's
 * RenderWorld while enabled.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderWorld.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {

void TrailRenderer::LateUpdate() {
    const double now = engine::Time::timeAsDouble();
    // Points expire before the emitting check, so a stopped trail still fades out.
    std::erase_if(_points, [&](const Point& p) { return now - p.birth > static_cast<double>(_time); });
    if (!_emitting) {
        return;
    }
    const glm::vec3 head = transform().Position();
    // The distance is measured from the last stored point, so slow movement adds up until it earns
    // a new one.
    if (_points.empty() || glm::distance(_points.back().position, head) >= _minVertexDistance) {
        _points.push_back({head, now});
    }
}

void TrailRenderer::OnEnable() {
    scene().System<RenderWorld>().Add(*this);
}

void TrailRenderer::OnDisable() {
    if (auto* world = scene().FindSystem<RenderWorld>()) {
        world->Remove(*this);
    }
}

} // namespace engine
