#include "platform/time/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float unscaledDelta) {
    // A long stall (debugger, window drag) must not turn into a burst of catch-up steps.
    const float clamped = std::clamp(unscaledDelta, 0.f, _maximumDeltaTime);
    _unscaledDeltaTime = clamped;
    _unscaledTime += clamped;
    _deltaTime = clamped * _timeScale;
    _time += _deltaTime;
    ++_frameCount;
}

void Time::BeginFixedStep() {
    _inFixedStep = true;
    ++_fixedStepCount;
}

void Time::EndFixedStep() { _inFixedStep = false; }

void Time::Reset() {
    _deltaTime = 0.f;
    _unscaledDeltaTime = 0.f;
    _time = 0.0;
    _unscaledTime = 0.0;
    _timeScale = 1.f;
    _fixedDeltaTime = 1.f / 50.f;
    _frameCount = 0;
    _fixedStepCount = 0;
    _inFixedStep = false;
}

} // namespace engine
