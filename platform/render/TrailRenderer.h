#pragma once

#include "platform/core/GameObject.h"
#include "platform/graphics/Color.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {

// A fading ribbon behind a moving object (the knife). Points are laid down as the object moves, while
// emitting, and each lives for Time() seconds of game time; width and colour run from the head to the tail.
class TrailRenderer final : public Component {
public:
    struct Point {
        glm::vec3 position;
        double birth;
    };

    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    void SetWidths(float start, float end) {
        _startWidth = start;
        _endWidth = end;
    }
    engine::Color StartColor() const { return _startColor; }
    engine::Color EndColor() const { return _endColor; }
    void SetColors(const engine::Color& start, const engine::Color& end) {
        _startColor = start;
        _endColor = end;
    }
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) { _minVertexDistance = distance; }

    // Removes every point.
    void Clear() { _points.clear(); }
    // Laid-down points, oldest first (the object's current position is the head while emitting).
    const std::vector<Point>& Points() const { return _points; }
    std::size_t PositionCount() const { return _points.size(); }

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _time = 0.3f;
    bool _emitting = true;
    float _startWidth = 0.1f;
    float _endWidth = 0.f;
    engine::Color _startColor = engine::Color::White();
    engine::Color _endColor = engine::Color::White().WithAlpha(0.f);
    float _minVertexDistance = 0.02f;
    std::vector<Point> _points;
};

} // namespace engine
