#include "app/web/BrowserRunner.h"

#include "app/BuildList.h"
#include "app/Showcase.h"
#include "app/web/SyncedStore.h"
#include "framework/currency/CurrencyController.h"
#include "framework/currency/MoneyText.h"
#include "framework/levels/LevelManager.h"
#include "content/scenes/DeveloperSwitches.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/NetworkMonitor.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/input/SdlEventReader.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/SqliteStore.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <exception>
#include <memory>

namespace app::web {
namespace {

constexpr const char* kDataDirectory = "/data";
constexpr const char* kAssetsDirectory = "/assets";
constexpr double kReferenceAspect = 540.0 / 960.0;
// A frame runs on the first animation frame at most this much before its deadline (a quarter of a
// 60 Hz display's interval), so 40 fps on 60 Hz runs two animation frames of every three.
constexpr double kDeadlineSlackMs = 4.0;

class BrowserHooks final : public engine::FrameHooks {
public:
    // The page keeps the canvas at the game's shape, so the screen fills the window.
    BrowserHooks(engine::Window& window, engine::Renderer& renderer)
        : _window(window), _renderer(renderer), _events([&window] {
              return engine::PointerSurface{window.Size(), window.DrawableSize(), window.Screen()};
          }) {}
    void PollInput() override { _events.Poll(); }
    void Render() override {
        _renderer.Render();
        _window.Swap();
    }

private:
    engine::Window& _window;
    engine::Renderer& _renderer;
    engine::SdlEventReader _events;
};

struct Run {
    int frames = 0;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    std::unique_ptr<BrowserHooks> hooks;
    SyncedStore* store = nullptr;
    engine::Subscription pausing;
    engine::Subscription levelStarted;
    double last = 0.0;
    double deadline = 0.0; // when the next frame is due, at the target frame rate
    int frame = 0;
    int cssWidth = 0;
    int cssHeight = 0;
    // Frame figures for the page (window.coinStats): intervals and the main thread's work per frame.
    double intervalSum = 0.0;
    double workSum = 0.0;
    double workMax = 0.0;
    int measured = 0;
};

Run* run = nullptr;

// The largest portrait rectangle of the reference aspect that fits the page, in CSS pixels.
void FitToPage(Run& r) {
    const double pageWidth = EM_ASM_DOUBLE({ return window.innerWidth; });
    const double pageHeight = EM_ASM_DOUBLE({ return window.innerHeight; });
    const double width = std::min(pageWidth, pageHeight * kReferenceAspect);
    const int w = std::max(1, static_cast<int>(std::floor(width)));
    const int h = std::max(1, static_cast<int>(std::floor(width / kReferenceAspect)));
    if (w == r.cssWidth && h == r.cssHeight) {
        return;
    }
    r.cssWidth = w;
    r.cssHeight = h;
    // SDL sizes the canvas's backing store by the device pixel ratio and raises the resize event.
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
        SDL_SetWindowSize(window, w, h);
    }
}

void Finish(Run& r, int code) {
    emscripten_cancel_main_loop();
    EM_ASM({
        if (Module.coinSync)
            Module.coinSync();
    });
    engine::AudioSystem::Device().SetPaused(true);
    std::printf("coin-cascade: run ended (exit code %d)\n", code);
    std::fflush(stdout);
    (void)r;
}

void Frame(void*) {
    Run& r = *run;
    if (engine::Application::QuitRequested() || (r.frames > 0 && r.frame >= r.frames)) {
        Finish(r, engine::Application::ExitCode());
        return;
    }
    FitToPage(r);
    const double start = emscripten_get_now();
    // The target rate as a window keeps it: deadlines one period apart; a frame more than a period late
    // starts a new schedule instead of rushing to catch up.
    if (const int rate = engine::Application::TargetFrameRate(); rate > 0) {
        if (r.frame > 0 && start < r.deadline - kDeadlineSlackMs) {
            return;
        }
        const double period = 1000.0 / rate;
        const bool late = r.frame == 0 || start - r.deadline > period;
        r.deadline = late ? start + period : r.deadline + period;
    }
    float dt = static_cast<float>((start - r.last) / 1000.0);
    if (r.frame == 0 || dt <= 0.f) {
        dt = 1.f / 60.f;
    }
    const double interval = start - r.last;
    r.last = start;
    try {
        engine::FrameLoop::Frame(dt, r.hooks.get());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "coin-cascade: fatal: %s\n", e.what());
        Finish(r, 1);
        return;
    }
    if (r.store->TakeWritten()) {
        EM_ASM({
            if (Module.coinSync)
                Module.coinSync();
        });
    }
    const double work = emscripten_get_now() - start;
    if (r.frame > 0) {
        r.intervalSum += interval;
        r.workSum += work;
        r.workMax = std::max(r.workMax, work);
        ++r.measured;
        if (r.measured % 60 == 0) {
            EM_ASM({ Module.coinReport($0, $1, $2, $3); }, r.measured, r.intervalSum / r.measured,
                   r.workSum / r.measured, r.workMax);
        }
    }
    ++r.frame;
}

} // namespace

bool StartInBrowser(const Options& options) {
    try {
        engine::Application::SetHeadless(false);
        engine::Application::SetDataDirectory(kDataDirectory);
        engine::Resources::SetRoot(kAssetsDirectory);
        auto synced = std::make_unique<SyncedStore>(std::make_unique<engine::SqliteStore>(kDataDirectory));
        SyncedStore* store = synced.get();
        engine::DeviceStore::Install(std::move(synced));
        game::DeveloperSwitches::showFrameRate = options.fps;
        if (options.seed) {
            engine::Random::SetSeed(*options.seed);
        }
        // navigator.onLine and its online/offline events from here on, unless told to be offline.
        engine::NetworkMonitor::ForceOffline(options.offline);
        engine::NetworkMonitor::Start();

        auto r = std::make_unique<Run>();
        r->frames = options.frames;
        r->store = store;
        std::string error;
        engine::Window::Desc desc;
        std::unique_ptr<engine::Window> window = engine::Window::Open(desc, error);
        if (!window) {
            std::fprintf(stderr, "coin-cascade: no WebGL 2 context: %s\n", error.c_str());
            return false;
        }
        r->window = std::move(window);
        r->renderer = std::make_unique<engine::GlRenderer>(*r->window);
        FitToPage(*r);
        engine::AudioSystem::Install(engine::MixerAudioDevice::Open());
        // Sound stops while the page is hidden.
        r->pausing = engine::Application::pausing.Add(
            [](bool paused) { engine::AudioSystem::Device().SetPaused(paused); });

        // Where the player resumes, for whoever reads the console.
        r->levelStarted = Keystone::Scripts::LevelManagement::LevelManager::OnLevelStart.Add(
            [](Keystone::Scripts::LevelManagement::Level& level) {
                using Keystone::Scripts::Currency::CurrencyController;
                const float money =
                    CurrencyController::InstanceExists() ? CurrencyController::Instance().Money() : 0.f;
                std::printf("coin-cascade: level %d started, money $%s\n", level.LevelNumber(),
                            Keystone::Scripts::Currency::MoneyText::General(money).c_str());
                std::fflush(stdout);
            });
        engine::SceneManager::SetBuildList(BuildList());
        if (!options.showcase && engine::SceneManager::SceneCountInBuildSettings() > 0) {
            engine::SceneManager::LoadScene(0);
        }
        EnsureScene(options.showcase);
        r->hooks = std::make_unique<BrowserHooks>(*r->window, *r->renderer);
        r->last = emscripten_get_now();
        run = r.release();
        // 0: the browser's animation frame; false: return to the page's script now.
        emscripten_set_main_loop_arg(&Frame, nullptr, 0, false);
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "coin-cascade: %s\n", e.what());
        return false;
    }
}

} // namespace app::web

// The page tells the game when it is hidden or shown again.
extern "C" EMSCRIPTEN_KEEPALIVE void coin_page_hidden(int hidden) {
    if (app::web::run != nullptr) {
        engine::Application::pausing.Raise(hidden != 0);
    }
}
