#pragma once

#include "platform/core/Event.h"

#include <chrono>
#include <string>
#include <vector>

namespace app {

// What --timings measures and prints at the end of a run:
// - start-up: process start to the first frame on screen, and to the first frame of the game scene with
//   the launch scene's own animation taken out (the time the player waits for loading, not for art);
// - frames: each frame's work (logic and physics, plus rendering in a window), grouped by what the game
//   is doing, leaving out frames with time stopped: stage one, stage two with at least 500 and at least
//   1000 live coins; median, p95, worst;
//   and each whole stage's frames and their summed work, with those under stopped time counted apart;
//   and the run's game time beside the player's clock, which runs on under ads and hints.
class Timings {
public:
    Timings();
    ~Timings();
    Timings(const Timings&) = delete;
    Timings& operator=(const Timings&) = delete;

    void FrameStarted();
    void FrameEnded();
    // The report, one line each; empty before the first frame.
    std::vector<std::string> Report() const;

private:
    using Clock = std::chrono::steady_clock;
    enum class Stage { Loading, One, Two };

    struct Group {
        const char* name;
        std::vector<float> milliseconds;
    };

    double MillisecondsSinceProcessStart(Clock::time_point at) const;

    Clock::time_point _processStart;
    Clock::time_point _frameStart;
    Clock::time_point _lastLaunchFrameStart;
    double _firstFrameMs = -1.0;
    double _gameSceneMs = -1.0;
    double _launchAnimationMs = 0.0;
    bool _sawLaunchScene = false;
    Stage _stage = Stage::Loading;
    int _mostCoins[2] = {0, 0}; // live at once, in stage one and two
    // Every frame of each stage: how many, and their summed work.
    long _stageFrames[2] = {0, 0};
    double _stageMs[2] = {0.0, 0.0};
    long _pausedFrames[2] = {0, 0}; // time stood still: an ad or a tutorial step on screen
    double _pausedMs[2] = {0.0, 0.0};
    std::vector<Group> _groups;
    std::vector<engine::Subscription> _subscriptions;
};

} // namespace app
