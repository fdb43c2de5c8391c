/*
 * Plays a recording back and judges whether the run came out the same. Begin sets up the engine
 * from the recorded values; then, for each frame, PollInput feeds in what the device did and
 * FrameEnded compares state hashes; Finish turns what was gathered into a verdict. Three cursors
 * walk the recorded resizes, inputs and hashes forward only, so those lists must be in frame
 * order. Frames are counted from _origin, the engine's frame count when Begin ran.
 */
#include "app/Replayer.h"

#include "app/Autoplay.h"
#include "app/BuildList.h"
#include "app/DataHash.h"
#include "app/Digest.h"
#include "app/LevelLines.h"
#include "app/Recorder.h"
#include "app/ScriptedTaps.h"
#include "app/StateHash.h"
#include "platform/core/Application.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/AdSdk.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <random>

namespace app {
namespace {

std::filesystem::path MakeScratchDirectory() {
    std::random_device device;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::filesystem::path dir = base / ("coin-cascade-replay-" + Digest::Hex(
                                                      static_cast<std::uint64_t>(device()) << 32 ^ device()));
        // create_directory returns false when the name is already taken, which leads to another
        // random name; other failures throw from the call itself.
        if (std::filesystem::create_directory(dir)) {
            std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
            return dir;
        }
    }
    throw std::runtime_error("cannot make a scratch directory for the replay under " + base.string());
}

std::string LineDifference(const std::vector<RecordedLine>& played, const std::vector<RecordedLine>& recorded) {
    for (std::size_t i = 0; i < std::max(played.size(), recorded.size()); ++i) {
        const RecordedLine* a = i < played.size() ? &played[i] : nullptr;
        const RecordedLine* b = i < recorded.size() ? &recorded[i] : nullptr;
        if (a && b && *a == *b) {
            continue;
        }
        const auto show = [](const RecordedLine* line) {
            return line ? "'" + line->text + "' at frame " + std::to_string(line->frame) : std::string("nothing");
        };
        return "level line " + std::to_string(i + 1) + " is " + show(a) + ", the recording has " + show(b);
    }
    return {};
}

} // namespace

Replayer::Replayer(Recording recording, ReplaySettings settings)
    : _recording(std::move(recording)), _settings(settings) {}

// _scratch is empty when Begin never made a directory, and then there is nothing to remove. The
// error_code overload keeps a failed removal from throwing out of the destructor.
Replayer::~Replayer() {
    _recorder.reset();
    LevelLines::Uninstall();
    if (!_scratch.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_scratch, ignored);
    }
}

void Replayer::CheckBuild(const Recording& recording) {
    const std::string version = engine::Application::Version();
    if (recording.version != version) {
        throw ReplayRefused("the recording was made by version " + recording.version + " of the game, this is " +
                            version + ": it would play another game");
    }
    const std::filesystem::path root = engine::Resources::Root();
    const DataHash data = HashDesignerData(root);
    if (data.hash != recording.dataHash) {
        throw ReplayRefused("the recording was made with other designer data (" + std::to_string(recording.dataFiles) +
                            " files hashing to " + Digest::Hex(recording.dataHash) + "; " + root.string() +
                            " has " + std::to_string(data.files) + " hashing to " + Digest::Hex(data.hash) +
                            "): give the recorded data with --assets");
    }
}

void Replayer::Begin() {
    if (_settings.checkBuild) {
        CheckBuild(_recording);
    }
    const Recording& r = _recording;
    engine::Application::SetHeadless(r.headless);
    engine::Application::SetScreenSize(r.screenWidth, r.screenHeight);
    // Stored in the member at once, so that the destructor removes the directory even if a later
    // step of Begin throws.
    _scratch = MakeScratchDirectory();
    engine::Application::SetDataDirectory(_scratch.string());
    auto store = std::make_unique<engine::SqliteStore>(_scratch, engine::SqliteStore::Commits::Batched);
    // Filled before it is installed, so the game first meets the store with the recorded starting
    // values already in it.
    WriteStoredValues(*store, r.store);
    engine::DeviceStore::Install(std::move(store));
    engine::Random::SetSeed(r.seed);
    engine::Time::SetFixedDeltaTime(r.fixedStep);
    if (!r.ads.empty()) {
        engine::AdSdk::SetOptions(r.ads);
    }
    // In the order a recorded run installs them, so that their objects join each scene alike.
    if (!r.taps.empty()) {
        std::vector<ScriptedTap> taps;
        for (const std::string& tap : r.taps) {
            taps.push_back(ScriptedTaps::Parse(tap));
        }
        ScriptedTaps::Install(std::move(taps));
    }
    if (r.autoplay) {
        Autoplay::Install(r.levels);
    }
    // Recorded frames count from 1, relative to this point: if the engine's count is 3 here, the
    // frame it numbers 4 is frame 1 of the replay.
    _origin = engine::Time::frameCount();
    if (!_settings.rerecord.empty()) {
        RecordSettings again;
        again.file = _settings.rerecord;
        // Zero or less keeps the old recording's interval, so the new file has its hashes on the
        // same frames.
        again.hashEvery = _settings.hashEvery > 0 ? _settings.hashEvery : r.hashEvery;
        again.frameDelta = r.frameDelta;
        again.headless = r.headless;
        again.autoplay = r.autoplay;
        again.levels = r.levels;
        again.taps = r.taps;
        again.ads = r.ads;
        again.templateScene = r.templateScene;
        _recorder = std::make_unique<Recorder>(std::move(again), r.seed);
    } else {
        // The bot prints its own lines.
        LevelLines::Install(_origin, _settings.printLines && !r.autoplay);
    }
    engine::SceneManager::SetBuildList(r.templateScene ? TemplateBuildList() : BuildList());
    // Comes last, so that the first scene starts with the seed, store, screen size and drivers
    // already in place.
    engine::SceneManager::LoadScene(0);
}

// Runs inside the frame, before the game's step. The recorder's two calls enclose the feeding of
// input, so that a new recording can take in the events pushed between them.
void Replayer::PollInput() {
    const std::uint64_t frame = engine::Time::frameCount() - _origin;
    if (_recorder) {
        _recorder->FrameStarted();
    }
    if (frame == 1) {
        // A window opened for the replay has set its own size meanwhile.
        engine::Application::SetScreenSize(_recording.screenWidth, _recording.screenHeight);
    }
    const auto& resizes = _recording.resizes;
    // Entries up to and including this frame are used up, each once. With inputs on frames 3, 3
    // and 7, frame 3 pushes two events in their recorded order and the cursor then waits for 7.
    // Resizes go first, so the pointer events of a frame meet its new screen size.
    for (; _nextResize < resizes.size() && resizes[_nextResize].frame <= frame; ++_nextResize) {
        engine::Application::SetScreenSize(resizes[_nextResize].width, resizes[_nextResize].height);
    }
    const auto& inputs = _recording.inputs;
    for (; _nextInput < inputs.size() && inputs[_nextInput].frame <= frame; ++_nextInput) {
        engine::Input::PushEvent(inputs[_nextInput].event);
    }
    if (_recorder) {
        _recorder->InputRead();
    }
}

// Hashes the state only on frames that have a recorded hash. With hashes on frames 20 and 40,
// agreement at 20 sets _lastAgreed; a difference at 40 sets _departedAt, and the result is false
// if the replay is to stop there. Otherwise a 600-frame recording gives true up to frame 599 and
// false at 600.
bool Replayer::FrameEnded() {
    _frame = engine::Time::frameCount() - _origin;
    if (_recorder) {
        _recorder->FrameEnded();
    }
    const auto& hashes = _recording.hashes;
    while (_nextHash < hashes.size() && hashes[_nextHash].frame < _frame) {
        ++_nextHash;
    }
    // Once departed, no more hashes are compared, so _departedAt and _departedHash keep describing
    // the first difference.
    if (!_departedAt && _nextHash < hashes.size() && hashes[_nextHash].frame == _frame) {
        const std::uint64_t hash = StateHash();
        ++_checked;
        if (hash == hashes[_nextHash].hash) {
            _lastAgreed = _frame;
        } else {
            _departedAt = _frame;
            _departedHash = hash;
        }
        ++_nextHash;
    }
    if (_departedAt && _settings.stopAtDeparture) {
        return false;
    }
    return _frame < _recording.frames;
}

// Reports the first failure found, in the order state hash, run length, level lines; matched stays
// false unless all of them pass.
ReplayResult Replayer::Finish() {
    ReplayResult result;
    result.framesPlayed = _frame;
    result.lines = LevelLines::Lines();
    result.departedAt = _departedAt;
    if (_recorder) {
        _recorder->Finish();
    }
    if (_departedAt) {
        // The search always finds an entry, since _departedAt is only ever set from the frame of a
        // recorded hash.
        const auto recorded = std::find_if(_recording.hashes.begin(), _recording.hashes.end(),
                                           [&](const RecordedHash& h) { return h.frame == *_departedAt; });
        result.message = "the replay departs from the recording at frame " + std::to_string(*_departedAt) +
                         ": state hash " + Digest::Hex(_departedHash) + ", recorded " +
                         Digest::Hex(recorded->hash) +
                         (_lastAgreed ? " (the last agreeing hash was at frame " + std::to_string(*_lastAgreed) + ")"
                                      : " (no earlier hash agreed)");
        return result;
    }
    // Reached when the run stopped early, for instance because the game quit or a stop was
    // requested.
    if (_frame != _recording.frames) {
        result.message = "the replay ended at frame " + std::to_string(_frame) + ", the recorded run at frame " +
                         std::to_string(_recording.frames);
        return result;
    }
    // A run recorded anew writes its own level lines, so differing from the old ones does not
    // count against it.
    if (!_recorder) {
        if (const std::string difference = LineDifference(result.lines, _recording.lines); !difference.empty()) {
            result.message = "the replay departs from the recording: " + difference;
            return result;
        }
    }
    result.matched = true;
    result.message = "the replay matches the recording: " + std::to_string(_frame) + " frames, " +
                     std::to_string(_checked) + " state hashes, " +
                     std::to_string(_recording.lines.size()) + " level lines";
    return result;
}

// The game may quit by itself before the recorded end; the loop then stops and Finish reports the
// shorter length.
ReplayResult PlayRecording(const Recording& recording, ReplaySettings settings) {
    engine::Application::SetHeadless(recording.headless);
    Replayer replayer(recording, settings);
    replayer.Begin();
    while (!engine::Application::QuitRequested()) {
        engine::FrameLoop::Frame(recording.frameDelta, &replayer);
        if (!replayer.FrameEnded()) {
            break;
        }
    }
    ReplayResult result = replayer.Finish();
    // Scenes are closed while the store is still installed, as they may save to it; the store goes
    // next, before the replayer's destructor deletes its directory.
    engine::SceneManager::Reset();
    engine::DeviceStore::Uninstall();
    return result;
}

} // namespace app
