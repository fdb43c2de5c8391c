/*
 * Turns command-line options into a replay or into the settings and seed of a new recording.
 * RunReplay reads the recording, plays it headless through PlayRecording or steps a Replayer
 * inside a window, and maps the outcome to an exit code. Both ways end in the same ReplayResult,
 * whose verdict goes to stderr.
 */
#include "app/ReplayCommand.h"

#include "app/Replayer.h"
#include "app/WindowRunner.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StopSignals.h"
#include "platform/store/DeviceStore.h"

#include <cstdio>
#include <random>

namespace app {

RecordSettings RecordSettingsFor(const Options& options) {
    RecordSettings settings;
    settings.file = options.record;
    settings.hashEvery = options.hashEvery;
    settings.frameDelta = options.fixedDt;
    settings.headless = options.headless;
    settings.autoplay = options.autoplay;
    settings.levels = options.levels;
    settings.taps = options.taps;
    settings.ads = options.ads;
    settings.templateScene = options.templateScene;
    return settings;
}

std::uint64_t RecordedSeed(const Options& options) {
    if (options.seed) {
        return *options.seed;
    }
    std::random_device device;
    // Widened before the shift, since a 32-bit value cannot be shifted by 32. Draws of 1 and 2
    // give 0x0000000100000002 or, drawn the other way round, 0x0000000200000001.
    return static_cast<std::uint64_t>(device()) << 32 ^ device();
}

int RunReplay(const Options& options) {
    Recording recording;
    try {
        recording = ReadRecording(options.replay);
    } catch (const RecordingError& e) {
        std::fprintf(stderr, "coin-cascade: %s\n", e.what());
        return 2;
    }
    ReplaySettings settings;
    settings.rerecord = options.record;
    settings.hashEvery = options.record.empty() ? 0 : options.hashEvery;
    settings.checkBuild = options.record.empty();
    // When recording anew, differing hashes are expected, so the run goes on to its last frame and
    // the new file covers all of it.
    settings.stopAtDeparture = options.record.empty();
    ReplayResult result;
    try {
        if (options.screenshot.empty()) {
            result = PlayRecording(recording, settings);
        } else {
            Replayer replayer(recording, settings);
            replayer.Begin();
            bool over = false;
            WindowOptions window;
            window.width = recording.screenWidth;
            window.height = recording.screenHeight;
            window.frames = static_cast<int>(recording.frames);
            window.screenshot = options.screenshot;
            window.fixedDt = recording.frameDelta;
            window.audio = false;
            window.gameSeesHeadless = recording.headless;
            window.readInput = [&replayer] { replayer.PollInput(); };
            // The window loop has no return value to stop on, so the replayer's verdict is kept in
            // a local that stopRequested reads.
            window.frameEnded = [&replayer, &over] { over = !replayer.FrameEnded(); };
            window.stopRequested = [&over] { return over || engine::StopSignals::Requested(); };
            const int code = RunWindowed(window);
            result = replayer.Finish();
            // Must come before the replayer leaves this block, because its destructor deletes the
            // directory the store was opened on.
            engine::DeviceStore::Uninstall();
            if (code != 0) {
                return code;
            }
        }
    } catch (const ReplayRefused& e) {
        std::fprintf(stderr, "coin-cascade: --replay: %s\n", e.what());
        return 2;
    } catch (const RecordingError& e) {
        std::fprintf(stderr, "coin-cascade: %s\n", e.what());
        return 1;
    }
    // A new recording counts as success even where the old hashes differ, so result.matched is not
    // consulted here.
    if (!options.record.empty()) {
        std::fprintf(stderr, "coin-cascade: recorded anew to %s (%llu frames)\n", options.record.c_str(),
                     static_cast<unsigned long long>(result.framesPlayed));
        return 0;
    }
    std::fprintf(stderr, "coin-cascade: %s\n", result.message.c_str());
    return result.matched ? 0 : kExitReplayDeparted;
}

} // namespace app
