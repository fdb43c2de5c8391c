/*
 * Captures what is needed to repeat a run: the settings and stored values at its start, then the
 * device's input, size changes and state hashes as it goes. Each frame passes through
 * FrameStarted, InputRead and FrameEnded in that order, since each relies on what the one before
 * left behind. Completed levels are gathered separately by LevelLines and joined in by Finish,
 * which writes everything out at once.
 */
#include "app/Recorder.h"

#include "app/DataHash.h"
#include "app/LevelLines.h"
#include "app/StateHash.h"
#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/store/DeviceStore.h"
#include "platform/time/Time.h"

namespace app {

// Clang also defines __GNUC__, so it has to be tested first or it would be reported as gcc.
std::string BuildDescription() {
#if defined(__EMSCRIPTEN__)
    const char* target = "wasm32";
#elif defined(__aarch64__)
    const char* target = "aarch64";
#elif defined(__x86_64__)
    const char* target = "x86_64";
#else
    const char* target = "unknown";
#endif
#if defined(__clang__)
    const std::string compiler = "clang " __clang_version__;
#elif defined(__GNUC__)
    const std::string compiler = "gcc " __VERSION__;
#else
    const std::string compiler = "unknown compiler";
#endif
    return std::string(target) + ", " + compiler;
}

Recorder::Recorder(RecordSettings settings, std::uint64_t seed) : _file(std::move(settings.file)) {
    Recording& r = _recording;
    r.version = engine::Application::Version();
    r.build = BuildDescription();
    const DataHash data = HashDesignerData(engine::Resources::Root());
    r.dataHash = data.hash;
    r.dataFiles = data.files;
    r.seed = seed;
    r.frameDelta = settings.frameDelta;
    r.fixedStep = engine::Time::fixedDeltaTime();
    r.screenWidth = engine::Application::ScreenWidth();
    r.screenHeight = engine::Application::ScreenHeight();
    r.headless = settings.headless;
    r.autoplay = settings.autoplay;
    r.levels = settings.levels;
    r.taps = std::move(settings.taps);
    r.ads = std::move(settings.ads);
    r.templateScene = settings.templateScene;
    // FrameEnded takes a remainder by this number, so zero must not get through; ReadRecording
    // also refuses anything below 1.
    r.hashEvery = settings.hashEvery > 0 ? settings.hashEvery : 20;
    r.store = ReadStoredValues(engine::DeviceStore::Get());
    r.storeHash = HashStoredValues(r.store);
    // Taken before the first frame, so recorded frame numbers do not depend on how far the
    // engine's counter had already run.
    _origin = engine::Time::frameCount();
    // The bot prints its own lines; a player's run in a window keeps them in the recording only.
    LevelLines::Install(_origin, false);
}

Recorder::~Recorder() { LevelLines::Uninstall(); }

void Recorder::FrameStarted() { _queuedBefore = engine::Input::Queued().size(); }

void Recorder::InputRead() {
    const std::uint64_t frame = engine::Time::frameCount() - _origin;
    const auto& queued = engine::Input::Queued();
    // Only events behind the mark set by FrameStarted came from the device: with 2 queued before
    // and 5 now, items 2, 3 and 4 are kept. The min covers a queue that has shrunk since, for
    // which nothing is recorded.
    for (std::size_t i = std::min(_queuedBefore, queued.size()); i < queued.size(); ++i) {
        _recording.inputs.push_back({frame, queued[i]});
    }
    const int width = engine::Application::ScreenWidth();
    const int height = engine::Application::ScreenHeight();
    // Sizes are stored only when they change, compared with the last recorded change or, before
    // there is one, with the starting size.
    const bool sameAsLast = _recording.resizes.empty()
                                ? width == _recording.screenWidth && height == _recording.screenHeight
                                : width == _recording.resizes.back().width && height == _recording.resizes.back().height;
    if (!sameAsLast) {
        _recording.resizes.push_back({frame, width, height});
    }
}

void Recorder::FrameEnded() {
    const std::uint64_t frame = engine::Time::frameCount() - _origin;
    _recording.frames = frame;
    // Every frame's, since any may be the last: a window's runner tears the scenes down after it.
    _last = {frame, StateHash()};
    if (frame % static_cast<std::uint64_t>(_recording.hashEvery) == 0) {
        _recording.hashes.push_back(_last);
    }
}

void Recorder::Finish() {
    Recording& r = _recording;
    // Adds the final frame's hash unless the interval already did: with hashEvery 20, a run of 45
    // frames has hashes at 20, 40 and 45, and one of 40 frames has no duplicate. A run without
    // frames gets none.
    if (r.frames > 0 && (r.hashes.empty() || r.hashes.back().frame != r.frames)) {
        r.hashes.push_back(_last);
    }
    r.lines = LevelLines::Lines();
    WriteRecording(_file, r);
}

} // namespace app
