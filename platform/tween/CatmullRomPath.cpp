/*
 * Evaluates a curve through points and walks it by length. The constructor fills a table of
 * cumulative chord lengths; PointAt searches that table for a distance, turns the sample it finds
 * back into a span and parameter, and lets SpanPoint compute the position. The table and the
 * resolution must stay matched, because a sample's index alone tells which span it belongs to.
 */
#include "platform/tween/CatmullRomPath.h"

#include <algorithm>

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<glm::vec3> points, int resolution)
    : _points(std::move(points)), _resolution(std::max(1, resolution)) {
    // Fewer than two points give no spans, so the table holds just the starting 0.
    const std::size_t samples = SpanCount() * static_cast<std::size_t>(_resolution) + 1;
    _distances.reserve(samples);
    _distances.push_back(0.f);
    glm::vec3 previous = _points.empty() ? glm::vec3(0.f) : _points.front();
    for (std::size_t i = 1; i < samples; ++i) {
        // Using i - 1 puts a span's last sample at t = 1 of that span rather than at the start of
        // the next, which may not exist. With resolution 10, sample 10 is span 0 at t = 1 and
        // sample 11 is span 1 at t = 0.1.
        const std::size_t span = (i - 1) / static_cast<std::size_t>(_resolution);
        const float t = static_cast<float>(i - span * _resolution) / static_cast<float>(_resolution);
        const glm::vec3 point = SpanPoint(span, t);
        _distances.push_back(_distances.back() + glm::length(point - previous));
        previous = point;
    }
}

glm::vec3 CatmullRomPath::SpanPoint(std::size_t span, float t) const {
    const std::size_t n = _points.size();
    if (n == 0) {
        return glm::vec3(0.f);
    }
    if (n == 1) {
        return _points.front();
    }
    // At least two points remain here, so n - 2 cannot wrap around.
    span = std::min(span, n - 2);
    const glm::vec3& p1 = _points[span];
    const glm::vec3& p2 = _points[span + 1];
    const glm::vec3 p0 = span > 0 ? _points[span - 1] : 2.f * p1 - p2;
    const glm::vec3 p3 = span + 2 < n ? _points[span + 2] : 2.f * p2 - p1;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

glm::vec3 CatmullRomPath::PointAt(float fraction) const {
    if (_points.empty()) {
        return glm::vec3(0.f);
    }
    const float total = Length();
    // The negated comparison also sends NaN to the first point.
    if (!(fraction > 0.f) || _points.size() == 1) {
        return _points.front();
    }
    if (fraction >= 1.f || total <= 0.f) {
        return _points.back();
    }
    const float distance = fraction * total;
    // The sample at or before the distance, and the fraction of the chord after it.
    const auto after = std::upper_bound(_distances.begin(), _distances.end(), distance);
    // With distances 0, 2, 5 and a target of 3, the search stops at index 2, so the sample is 1
    // and a third of its chord is left to add. At resolution 2 that becomes span 0, t = 0.67.
    const std::size_t sample =
        static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, after - _distances.begin()) - 1);
    // The last sample has no chord after it, so reading sample + 1 below would run past the table.
    if (sample + 1 >= _distances.size()) {
        return _points.back();
    }
    const float chord = _distances[sample + 1] - _distances[sample];
    const float along = chord > 0.f ? (distance - _distances[sample]) / chord : 0.f;
    const std::size_t span = sample / static_cast<std::size_t>(_resolution);
    const float t =
        (static_cast<float>(sample - span * _resolution) + along) / static_cast<float>(_resolution);
    return SpanPoint(span, t);
}

} // namespace engine
