#include "app/Runner.h"

#include "app/BuildList.h"
#include "app/Recorder.h"
#include "app/ReplayCommand.h"
#include "app/Timings.h"
#include "app/WindowRunner.h"
#include "content/scenes/DeveloperSwitches.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/NetworkMonitor.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StopSignals.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/DataDirectoryLock.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreError.h"

#include <cstdio>
#include <exception>
#include <optional>

namespace app {
namespace {

int RunHeadless(const Options& options, Timings* timings, Recorder* recorder) {
    engine::Application::SetHeadless(true);
    for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (engine::StopSignals::Requested() || engine::Application::QuitRequested()) {
            break;
        }
        if (timings) {
            timings->FrameStarted();
        }
        engine::FrameLoop::Frame(options.fixedDt);
        if (timings) {
            timings->FrameEnded();
        }
        if (recorder) {
            recorder->FrameEnded();
        }
    }
    return engine::Application::ExitCode();
}

int RunInWindow(const Options& options, Timings* timings, Recorder* recorder) {
    WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.frames = options.frames;
    window.screenshot = options.screenshot;
    window.fixedDt = options.fixedDt;
    window.audio = options.screenshot.empty();
    window.showcase = options.showcase;
    window.frameTimes = options.frameTimes;
    window.stopRequested = [] { return engine::StopSignals::Requested(); };
    if (timings) {
        window.frameStarted = [timings] { timings->FrameStarted(); };
        window.frameEnded = [timings] { timings->FrameEnded(); };
    }
    if (recorder) {
        window.steadySteps = true;
        window.frameStarted = [timings, recorder] {
            if (timings) {
                timings->FrameStarted();
            }
            recorder->FrameStarted();
        };
        window.inputRead = [recorder] { recorder->InputRead(); };
        window.frameEnded = [timings, recorder] {
            if (timings) {
                timings->FrameEnded();
            }
            recorder->FrameEnded();
        };
    }
    return RunWindowed(window);
}

// The store outlives every scene that saves to it: on every way out of a run, an error's as well, the
// scenes go first and then the store, before the process's statics (routines, tweens) are destroyed.
class StoreSession {
public:
    explicit StoreSession(std::unique_ptr<engine::KeyValueStore> store) {
        engine::DeviceStore::Install(std::move(store));
    }
    ~StoreSession() {
        try {
            engine::SceneManager::Reset();
        } catch (const std::exception& e) {
            engine::Log::Error("while closing the game: {}", e.what());
        }
        engine::DeviceStore::Uninstall();
    }
    StoreSession(const StoreSession&) = delete;
    StoreSession& operator=(const StoreSession&) = delete;

    // Closes the scenes and saves what is left; false when the disk had no room for it (the store
    // logs what was lost as it closes).
    bool Close() {
        engine::SceneManager::Reset();
        engine::DeviceStore::CommitSynced();
        return !engine::DeviceStore::Get().UnsavedCause();
    }
};

} // namespace

int Run(const Options& options) {
    // Made first, so that start-up is measured from here as well as from the process start.
    std::optional<Timings> timings;
    if (options.timings) {
        timings.emplace();
    }
    engine::StopSignals::Install();
    if (!options.replay.empty()) {
        return RunReplay(options);
    }
    try {
        // One spelling of the directory for the store and the analytics log alike.
        const std::filesystem::path dataDir = engine::NormalDataDirectory(
            options.dataDir.empty() ? engine::DefaultDataDirectory() : std::filesystem::path(options.dataDir));
        // Before anything reads the store: a second game on the directory would overwrite this one's progress.
        const engine::DataDirectoryLock lock(dataDir);
        engine::Application::SetDataDirectory(dataDir.string());
        StoreSession session(
            std::make_unique<engine::SqliteStore>(dataDir, engine::SqliteStore::Commits::Batched));
        game::DeveloperSwitches::showFrameRate = options.fps;
        std::optional<Recorder> recorder;
        if (!options.record.empty()) {
            const std::uint64_t seed = RecordedSeed(options);
            engine::Random::SetSeed(seed);
            recorder.emplace(RecordSettingsFor(options), seed);
        } else if (options.seed) {
            engine::Random::SetSeed(*options.seed);
        }
        // A window follows the device's network; a headless run is a simulation and stays online (so a
        // seed plays the same on any machine) unless told otherwise.
        engine::NetworkMonitor::ForceOffline(options.offline);
        if (!options.headless) {
            engine::NetworkMonitor::Start();
        }

        engine::SceneManager::SetBuildList(options.templateScene ? TemplateBuildList() : BuildList());
        if (engine::SceneManager::SceneCountInBuildSettings() > 0) {
            engine::SceneManager::LoadScene(0);
        }
        Timings* measured = timings ? &*timings : nullptr;
        Recorder* recording = recorder ? &*recorder : nullptr;
        int code = options.headless ? RunHeadless(options, measured, recording)
                                          : RunInWindow(options, measured, recording);
        if (recorder) {
            recorder->Finish();
        }
        if (timings) {
            for (const std::string& line : timings->Report()) {
                std::fprintf(stderr, "%s\n", line.c_str());
            }
        }
        if (!session.Close() && code == 0) {
            code = 1;
        }
        return code;
    } catch (const engine::StoreError& e) {
        std::fprintf(stderr, "coin-cascade: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "coin-cascade: fatal: %s\n", e.what());
        return 1;
    }
}

} // namespace app
