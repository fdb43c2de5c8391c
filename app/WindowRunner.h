#pragma once

#include <functional>
#include <string>

namespace app {

// A run in a window (or an offscreen GL surface with SDL_VIDEODRIVER=offscreen).
struct WindowOptions {
    int width = 540;
    int height = 960;
    // The game's portrait shape: a window of another (landscape, maximised) shows it between bars.
    float aspect = 540.f / 960.f;
    // Frames to run; 0 runs until quit (30 when a screenshot is asked for).
    int frames = 0;
    // When set, the last frame is written there as a PNG; the run then steps by fixedDt, unpaced.
    std::string screenshot;
    float fixedDt = 1.f / 40.f;
    // Replace whatever scene is loaded by the showcase (the screenshot test's known picture).
    bool showcase = false;
    // Open the audio device (sounds are recorded silently when it cannot be opened or when false).
    bool audio = true;
    // When set, every frame's interval in milliseconds is written there, one a line.
    std::string frameTimes;
    // Every frame advances the game by fixedDt while frames are still paced: a recorded run plays by
    // frame, not by the wall clock.
    bool steadySteps = false;
    // What the game is told about its window: true for a replay of a headless run shown in a window.
    bool gameSeesHeadless = false;
    // When set, read instead of the window's pointer events (a replay); inputRead runs after the window's.
    std::function<void()> readInput;
    std::function<void()> inputRead;
    // Polled once a frame; true ends the run (signals).
    std::function<bool()> stopRequested;
    // Around each frame's work (input, logic, physics, rendering), pacing left out.
    std::function<void()> frameStarted;
    std::function<void()> frameEnded;
};

// No window or GL context could be made (no display, no driver): the exit code of RunWindowed.
constexpr int kExitNoDisplay = 77;

// Opens the window, runs the frame loop with the window's input and the GL renderer at the target
// frame rate until quit or the frame count, writes the screenshot if asked, and returns the exit code.
// With no scene loaded (or when asked) it shows the showcase.
int RunWindowed(const WindowOptions& options);

} // namespace app
