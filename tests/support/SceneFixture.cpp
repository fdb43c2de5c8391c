/*
 * Gives each test a clean engine and a way to advance it by hand. The fixture resets the global
 * systems, creates one active scene and then runs frames only when a test calls for them. Log
 * capture works alongside by swapping the log sink and putting the earlier one back at the end.
 */
#include "tests/support/SceneFixture.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/NetworkMonitor.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Physics.h"
#include "platform/input/Input.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/sdk/AdSdk.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/ProgressionAnalytics.h"
#include "platform/routine/Scheduler.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"

#include <cmath>

namespace engine::test {

LogCapture::LogCapture() {
    // The sink holds this object's address and replaces a global one, so nested captures must end
    // in reverse order of creation.
    _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
    for (const auto& line : _lines) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void ResetEngine() {
    SceneManager::Reset();
    AdSdk::Reset();
    TweenService::Instance().Clear();
    RoutineRunner::Instance().Clear();
    Scheduler::Instance().Clear();
    Time::Reset();
    FrameLoop::Reset();
    Application::Reset();
    // Comes after the application reset so that the reset cannot undo it.
    Application::SetHeadless(true);
    Input::Reset();
    EventSystem::Instance().Reset();
    AudioSystem::Reset();
    Physics::Reset();
    Haptics::Reset();
    ProgressionAnalytics::Reset();
    NetworkMonitor::Reset();
}

SceneFixture::SceneFixture() {
    // The log member is built before this body and outlives the destructor's body, so it is in
    // place during both resets.
    ResetEngine();
    SceneManager::CreateActiveScene("Test");
}

SceneFixture::~SceneFixture() { ResetEngine(); }

Scene& SceneFixture::scene() { return SceneManager::ActiveScene(); }

void SceneFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        FrameLoop::Frame(_dt);
    }
}

// Rounds to the nearest whole frame: at the default 1/40 s, 0.5 s runs 20 frames, while 0.01 s is
// 0.4 of a frame and runs none.
void SceneFixture::StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / _dt))); }

} // namespace engine::test
