#pragma once

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/runtime/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {

struct LogLine {
    LogLevel level;
    std::string text;
};

// Captures the engine log for the lifetime of the object.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<LogLine>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment, LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    Log::Sink _previous;
};

// A fresh engine state with one active scene, stepped at a fixed delta. Everything global the engine
// keeps (time, routines, scheduled calls, tweens, scenes) is reset before and after each test.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture();
    ~SceneFixture() override;

    Scene& scene();
    // Runs n frames of dt seconds each (default: the fixture's frame delta).
    void Step(int frames = 1);
    void StepSeconds(float seconds);
    void SetFrameDelta(float dt) { _dt = dt; }
    float FrameDelta() const { return _dt; }

    LogCapture log;

private:
    float _dt = 1.f / 40.f;
};

// Resets every global the engine keeps; used by fixtures and by tests that drive frames themselves.
void ResetEngine();

} // namespace engine::test
