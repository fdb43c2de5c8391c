#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A uniform Catmull-Rom curve through 3D points. The ends are extended by mirroring their neighbours, so
// the curve starts and ends on the first and last point. The curve is measured with `resolution` chords per
// span; PointAt walks it by that measured length, so speed along it is constant up to the chord
// approximation (the points returned always lie on the curve itself).
class CatmullRomPath {
public:
    CatmullRomPath() = default;
    CatmullRomPath(std::vector<glm::vec3> points, int resolution);

    // The point at a fraction of the curve's length: 0 is exactly the first point, 1 exactly the last.
    glm::vec3 PointAt(float fraction) const;
    // The point of span i (between points i and i + 1) at curve parameter t in [0, 1]; t = 0 is exactly
    // point i.
    glm::vec3 SpanPoint(std::size_t span, float t) const;

    std::size_t SpanCount() const { return _points.size() < 2 ? 0 : _points.size() - 1; }
    // Length of the chord approximation.
    float Length() const { return _distances.empty() ? 0.f : _distances.back(); }
    const std::vector<glm::vec3>& Points() const { return _points; }

private:
    std::vector<glm::vec3> _points;
    std::vector<float> _distances; // length from the start to each sample, spans * resolution + 1 samples
    int _resolution = 1;
};

} // namespace engine
