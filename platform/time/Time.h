#pragma once

#include <cstdint>

namespace engine {

// Frame time as game code reads it. The frame loop advances it; game code only reads it and sets the
// time scale. Inside fixed steps deltaTime() is the fixed step.
class Time {
public:
    static float deltaTime() { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static float time() { return static_cast<float>(_time); }
    static double timeAsDouble() { return _time; }
    static float unscaledTime() { return static_cast<float>(_unscaledTime); }
    static double unscaledTimeAsDouble() { return _unscaledTime; }
    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0.f ? 0.f : scale; }
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    static void SetFixedDeltaTime(float step) { _fixedDeltaTime = step; }
    static float maximumDeltaTime() { return _maximumDeltaTime; }
    static std::uint64_t frameCount() { return _frameCount; }
    static std::uint64_t fixedStepCount() { return _fixedStepCount; }
    static bool inFixedStep() { return _inFixedStep; }

    // Frame loop only.
    static void BeginFrame(float unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    // Back to the state of a fresh run (tests).
    static void Reset();

private:
    static inline float _deltaTime = 0.f;
    static inline float _unscaledDeltaTime = 0.f;
    static inline double _time = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline float _timeScale = 1.f;
    static inline float _fixedDeltaTime = 1.f / 50.f;
    static inline float _maximumDeltaTime = 1.f / 3.f;
    static inline std::uint64_t _frameCount = 0;
    static inline std::uint64_t _fixedStepCount = 0;
    static inline bool _inFixedStep = false;
};

} // namespace engine
