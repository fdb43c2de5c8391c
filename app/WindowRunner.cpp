/*
 * Runs the game in a window, or in a hidden one for a set number of frames to save a screenshot.
 * RunWindowed opens the window and renderer, starts audio if asked, makes sure a scene is loaded,
 * then loops: pick a time step, run FrameLoop::Frame with WindowHooks for input and drawing, and
 * pace the frame unless it is for a screenshot. Once set up, the Teardown object releases
 * everything in order on any way out.
 */
#include "app/WindowRunner.h"

#include "app/Showcase.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/SdlEventReader.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Window.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/time/FramePacer.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>

namespace app {
namespace {

// Keeps references to the window, renderer and options, so it must not outlive them; RunWindowed
// declares it after them, so it is destroyed first.
class WindowHooks final : public engine::FrameHooks {
public:
    WindowHooks(engine::Window& window, engine::Renderer& renderer, const WindowOptions& options)
        : _window(window), _renderer(renderer), _options(options), _events([&window] {
              return engine::PointerSurface{window.Size(), window.DrawableSize(), window.Screen()};
          }) {}

    void PollInput() override {
        // A supplied reader replaces event polling altogether, and inputRead is then not called.
        if (_options.readInput) {
            _options.readInput();
            return;
        }
        _events.Poll();
        if (_options.inputRead) {
            _options.inputRead();
        }
    }
    void Render() override {
        _renderer.Render();
        // The capture comes after drawing and before Swap, because the back buffer's contents are
        // undefined once swapped. Clearing the flag makes it one shot per request.
        if (_captureThisFrame) {
            _captured = _renderer.Capture(_shot);
            _captureThisFrame = false;
        }
        _window.Swap();
    }

    void CaptureNextFrame() { _captureThisFrame = true; }
    bool Captured() const { return _captured; }
    const engine::Screenshot& Shot() const { return _shot; }

private:
    engine::Window& _window;
    engine::Renderer& _renderer;
    const WindowOptions& _options;
    engine::SdlEventReader _events;
    bool _captureThisFrame = false;
    bool _captured = false;
    engine::Screenshot _shot;
};

} // namespace

int RunWindowed(const WindowOptions& options) {
    const bool screenshot = !options.screenshot.empty();
    // An explicit count wins, a screenshot without one gets 30 frames, and a plain window gets 0,
    // which means run until something asks to stop.
    const int frames = options.frames > 0 ? options.frames : screenshot ? 30 : 0;
    engine::Application::SetHeadless(options.gameSeesHeadless);

    std::string error;
    engine::Window::Desc desc;
    desc.width = options.width;
    desc.height = options.height;
    desc.hidden = screenshot;
    desc.aspect = options.aspect;
    std::unique_ptr<engine::Window> window = engine::Window::Open(desc, error);
    if (!window) {
        std::fprintf(stderr, "coin-cascade: no window: %s\n", error.c_str());
        return kExitNoDisplay;
    }
    std::unique_ptr<engine::GlRenderer> renderer;
    try {
        renderer = std::make_unique<engine::GlRenderer>(*window);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "coin-cascade: renderer: %s\n", e.what());
        return kExitNoDisplay;
    }
    if (options.audio) {
        engine::AudioSystem::Install(engine::MixerAudioDevice::Open());
    }
    // Scenes go while the context still exists; then the GL objects, then the window: at the end of the
    // run and when an error (the store failing, say) ends it early.
    struct Teardown {
        std::unique_ptr<engine::GlRenderer>& renderer;
        std::unique_ptr<engine::Window>& window;
        ~Teardown() {
            // An exception leaving a destructor would normally end the program, so it is logged
            // here and the remaining steps still run.
            try {
                engine::SceneManager::Reset();
            } catch (const std::exception& e) {
                engine::Log::Error("while closing the window: {}", e.what());
            }
            renderer.reset();
            window.reset();
            engine::AudioSystem::Install(nullptr);
        }
    } teardown{renderer, window};
    // Sound stops while the app is in the background.
    engine::Subscription pausing = engine::Application::pausing.Add(
        [](bool paused) { engine::AudioSystem::Device().SetPaused(paused); });
    EnsureScene(options.showcase);

    WindowHooks hooks(*window, *renderer, options);
    engine::SteadyPacingClock pacingClock;
    engine::FramePacer pacer(pacingClock);
    std::ofstream frameTimes;
    if (!options.frameTimes.empty()) {
        frameTimes.open(options.frameTimes);
        if (!frameTimes) {
            std::fprintf(stderr, "coin-cascade: cannot write frame times to %s\n", options.frameTimes.c_str());
            return 1;
        }
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; frames == 0 || frame < frames; ++frame) {
        if (engine::Application::QuitRequested() || (options.stopRequested && options.stopRequested())) {
            break;
        }
        const auto start = Clock::now();
        float dt = options.fixedDt;
        if (!screenshot) {
            const float measured = std::chrono::duration<float>(start - last).count();
            // The measured time runs from start to start, so it includes the pacer's wait. The
            // first frame has no predecessor: it is not written out, and its measured step is
            // replaced by 1/60 s.
            if (frameTimes.is_open() && frame > 0) {
                frameTimes << measured * 1000.f << '\n';
            }
            // With steadySteps the measured time can still be written out, but the game advances
            // by fixedDt.
            if (!options.steadySteps) {
                dt = frame == 0 || measured <= 0.f ? 1.f / 60.f : measured;
            }
        }
        last = start;
        // If a stop request ends the loop before this frame, nothing is captured and a screenshot
        // run ends with a non-zero code.
        if (screenshot && frame == frames - 1) {
            hooks.CaptureNextFrame();
        }
        if (options.frameStarted) {
            options.frameStarted();
        }
        engine::FrameLoop::Frame(dt, &hooks);
        if (options.frameEnded) {
            options.frameEnded();
        }

        // Screenshots render at the fixed delta as fast as they can.
        if (!screenshot) {
            pacer.EndFrame(engine::Application::TargetFrameRate());
        }
    }

    int code = engine::Application::ExitCode();
    if (screenshot) {
        if (!hooks.Captured() || !engine::PngWriter::Write(options.screenshot, hooks.Shot())) {
            std::fprintf(stderr, "coin-cascade: the screenshot could not be written to %s\n",
                         options.screenshot.c_str());
            // A non-zero exit code from the game is kept; a failed screenshot turns only 0 into 1.
            code = code == 0 ? 1 : code;
        } else {
            engine::Log::Info("screenshot: {} x {} written to {}", hooks.Shot().width, hooks.Shot().height,
                              options.screenshot);
        }
    }
    return code;
}

} // namespace app
