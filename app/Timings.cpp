/*
 * Measures start-up and per-frame work and turns it into report lines. The caller brackets a frame
 * with FrameStarted and FrameEnded; level events move _stage, and a frame counts towards the stage
 * that holds when it ends. FrameEnded records the start-up times once, then adds the frame to the
 * stage totals and, when time is running, to the coin groups. Report formats what has been
 * gathered so far.
 */
#include "app/Timings.h"

#include "framework/levels/LevelManager.h"
#include "gameplay/machine/SlotObject.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <ctime>
#include <fmt/format.h>
#include <fstream>
#include <unistd.h>

namespace app {
namespace {

using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

// Indexes into _groups; the order must match the initialiser list in the constructor.
enum GroupIndex { kStageOne, kStageTwo500, kStageTwo1000, kGroupCount };

// How long ago the kernel started this process, from its start time in /proc (clock ticks since boot);
// what runs before main, the loader and static constructors, counts too.
std::chrono::nanoseconds SinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after it are counted from its closing parenthesis.
    const std::size_t close = text.rfind(')');
    timespec now{};
    if (close == std::string::npos || clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return {};
    }
    // Two characters past the parenthesis begins field 3, so 19 steps over spaces reach field 22,
    // the start time. A missing space leaves npos, which ends the loop and yields zero.
    std::size_t pos = close + 2;
    for (int field = 3; field < 22 && pos != std::string::npos; ++field) {
        pos = text.find(' ', pos);
        pos = pos == std::string::npos ? pos : pos + 1;
    }
    if (pos == std::string::npos) {
        return {};
    }
    // With 100 ticks per second, 12345 ticks mean a start 123.45 s after boot. CLOCK_BOOTTIME
    // counts from boot too, so the difference is the age of the process.
    const double ticks = std::stod(text.substr(pos, text.find(' ', pos) - pos));
    const double startSeconds = ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    const double nowSeconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    return std::chrono::nanoseconds(static_cast<long long>(std::max(0.0, nowSeconds - startSeconds) * 1e9));
}

float Percentile(std::vector<float> values, double fraction) {
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

// Counts the coins whose scene is the active one, found by comparing scene addresses; with no
// active scene the count is 0.
int LiveCoins() {
    if (!engine::SceneManager::HasActiveScene()) {
        return 0;
    }
    const engine::Scene& scene = engine::SceneManager::ActiveScene();
    const auto& coins = Gameplay::MainSlotMachine::SlotObject::Active();
    return static_cast<int>(std::count_if(coins.begin(), coins.end(),
                                          [&scene](const auto* coin) { return &coin->scene() == &scene; }));
}

} // namespace

// Subtracting the age of the process from the steady clock's now puts the process start on the
// same scale as the frame times. If the age cannot be read it is zero, and times count from this
// constructor. The callbacks capture this, so the object has to stay at its address.
Timings::Timings()
    : _processStart(Clock::now() - std::chrono::duration_cast<Clock::duration>(SinceProcessStart())),
      _groups{{"stage one, 150+ coins", {}}, {"stage two, 500+ coins", {}}, {"stage two, 1000+ coins", {}}} {
    _subscriptions.push_back(LevelManager::OnLevelStart.Add([this](Level&) { _stage = Stage::One; }));
    _subscriptions.push_back(LevelManager::OnLevelStageComplete.Add([this](Level&) { _stage = Stage::Two; }));
    _subscriptions.push_back(LevelManager::OnLevelComplete.Add([this](Level&) { _stage = Stage::Loading; }));
}

Timings::~Timings() = default;

double Timings::MillisecondsSinceProcessStart(Clock::time_point at) const {
    return std::chrono::duration<double, std::milli>(at - _processStart).count();
}

void Timings::FrameStarted() {
    _frameStart = Clock::now();
    // Overwritten on each launch-scene frame until the game scene is seen, so it ends up as the
    // start of the last one.
    if (_gameSceneMs < 0.0 && engine::SceneManager::HasActiveScene() &&
        engine::SceneManager::ActiveScene().BuildIndex() == 0) {
        _lastLaunchFrameStart = _frameStart;
    }
}

void Timings::FrameEnded() {
    const Clock::time_point end = Clock::now();
    if (_firstFrameMs < 0.0) {
        _firstFrameMs = MillisecondsSinceProcessStart(end);
        _sawLaunchScene =
            engine::SceneManager::HasActiveScene() && engine::SceneManager::ActiveScene().BuildIndex() == 0;
        // With this, a launch scene that lasts a single frame gives an animation of 0 ms instead
        // of a negative time.
        _lastLaunchFrameStart = end;
    }
    if (_gameSceneMs < 0.0 && engine::SceneManager::HasActiveScene() &&
        engine::SceneManager::ActiveScene().BuildIndex() == 1) {
        _gameSceneMs = MillisecondsSinceProcessStart(end);
        // The launch scene's frames after the first one are its animation, but not the last one: that
        // frame also built the game scene.
        if (_sawLaunchScene) {
            // If the first frame ends at 400 ms, the last launch frame starts at 2400 ms and the
            // game scene's first frame ends at 2900 ms, the animation is 2000 ms and the report
            // gives 900 ms without it.
            _launchAnimationMs =
                std::chrono::duration<double, std::milli>(_lastLaunchFrameStart - _processStart).count() -
                _firstFrameMs;
        }
    }
    // The end time was taken on entry, so the bookkeeping here and the coin count are not part of
    // the frame.
    const float ms = std::chrono::duration<float, std::milli>(end - _frameStart).count();
    if (_stage == Stage::Loading) {
        return;
    }
    const int stage = _stage == Stage::One ? 0 : 1;
    ++_stageFrames[stage];
    _stageMs[stage] += ms;
    if (engine::Time::timeScale() == 0.f) {
        // Nothing moves under an ad or a hint: such frames would only flatter the groups below.
        ++_pausedFrames[stage];
        _pausedMs[stage] += ms;
        return;
    }
    const int coins = LiveCoins();
    int& most = _mostCoins[stage];
    most = std::max(most, coins);
    if (_stage == Stage::One && coins >= 150) {
        _groups[kStageOne].milliseconds.push_back(ms);
    }
    if (_stage == Stage::Two && coins >= 500) {
        _groups[kStageTwo500].milliseconds.push_back(ms);
    }
    // A frame with 1200 coins goes into both stage-two groups.
    if (_stage == Stage::Two && coins >= 1000) {
        _groups[kStageTwo1000].milliseconds.push_back(ms);
    }
}

std::vector<std::string> Timings::Report() const {
    std::vector<std::string> lines;
    if (_firstFrameMs < 0.0) {
        return lines;
    }
    lines.push_back(fmt::format("timings: first frame {:.0f} ms after process start", _firstFrameMs));
    if (_gameSceneMs >= 0.0) {
        lines.push_back(
            fmt::format("timings: game scene interactive {:.0f} ms after process start, {:.0f} ms "
                        "without the launch animation ({:.0f} ms)",
                        _gameSceneMs, _gameSceneMs - _launchAnimationMs, _launchAnimationMs));
    }
    lines.push_back(fmt::format("timings: most live coins: {} in stage one, {} in stage two", _mostCoins[0],
                                _mostCoins[1]));
    // Game time stands still while an ad or a hint is on screen; the player's clock does not.
    lines.push_back(fmt::format("timings: run: {:.1f} s of game time, {:.1f} s on the player's clock, {:.2f} s of work "
                                "in frames",
                                engine::Time::timeAsDouble(), engine::Time::unscaledTimeAsDouble(),
                                (_stageMs[0] + _stageMs[1]) / 1000.0));
    for (int stage = 0; stage < 2; ++stage) {
        const long frames = _stageFrames[stage];
        lines.push_back(fmt::format("timings: stage {}, every frame: {} frames, {:.2f} s of work, mean {:.3f} ms; "
                                    "{} of them with time stopped, {:.2f} s of work",
                                    stage == 0 ? "one" : "two", frames, _stageMs[stage] / 1000.0,
                                    frames > 0 ? _stageMs[stage] / static_cast<double>(frames) : 0.0, _pausedFrames[stage],
                                    _pausedMs[stage] / 1000.0));
    }
    for (const Group& group : _groups) {
        // Percentile and max_element need at least one value.
        if (group.milliseconds.empty()) {
            lines.push_back(fmt::format("timings: {}: no frames", group.name));
            continue;
        }
        lines.push_back(
            fmt::format("timings: {}: {} frames, median {:.3f} ms, p95 {:.3f} ms, worst {:.3f} ms",
                        group.name, group.milliseconds.size(), Percentile(group.milliseconds, 0.5),
                        Percentile(group.milliseconds, 0.95),
                        *std::max_element(group.milliseconds.begin(), group.milliseconds.end())));
    }
    return lines;
}

} // namespace app
