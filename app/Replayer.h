#pragma once

#include "app/Recording.h"
#include "platform/runtime/FrameLoop.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

class Recorder;

// A recording this build cannot play as it was played: another version or other designer data.
class ReplayRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ReplaySettings {
    bool printLines = true;    // each level line to stdout as the replay reaches it
    bool checkBuild = true;    // refuse another version or other data (off when re-recording)
    bool stopAtDeparture = true;
    // Re-recording: the same run (seed, store, drivers, pointer events) written anew there, with this
    // build's state hashes and level lines.
    std::filesystem::path rerecord;
    int hashEvery = 0; // of the new recording; 0 keeps the old one's
};

struct ReplayResult {
    bool matched = false;
    std::string message; // what departed, or what matched
    std::uint64_t framesPlayed = 0;
    std::optional<std::uint64_t> departedAt; // the first frame whose state hash differs
    std::vector<RecordedLine> lines;
};

// Plays a recording back: the recorded seed, store (in a scratch directory, never the player's), frame
// step, screen and window mode; the bot and scripted taps again when they drove it; the device's
// pointer events on their frames. After every frame that has a recorded state hash the game's is
// compared; the first that differs ends the replay (ReplaySettings::stopAtDeparture) and is named.
class Replayer final : public engine::FrameHooks {
public:
    Replayer(Recording recording, ReplaySettings settings);
    ~Replayer() override;
    Replayer(const Replayer&) = delete;
    Replayer& operator=(const Replayer&) = delete;

    // Throws ReplayRefused when the version or the designer data differ from the recording's.
    static void CheckBuild(const Recording& recording);

    // Sets the run up and loads the first scene. Call after the window (if any) is open.
    void Begin();
    // Frame loop step 1: the recorded resizes and pointer events of this frame.
    void PollInput() override;
    // After each frame; false once the replay has departed (with stopAtDeparture) or is over.
    bool FrameEnded();
    bool Departed() const { return _departedAt.has_value(); }
    const Recording& recording() const { return _recording; }
    // The verdict; the scratch directory goes with the Replayer.
    ReplayResult Finish();

private:
    Recording _recording;
    ReplaySettings _settings;
    std::filesystem::path _scratch;
    std::uint64_t _origin = 0;
    std::uint64_t _frame = 0;
    std::size_t _nextInput = 0;
    std::size_t _nextResize = 0;
    std::size_t _nextHash = 0;
    std::size_t _checked = 0;
    std::optional<std::uint64_t> _lastAgreed;
    std::optional<std::uint64_t> _departedAt;
    std::uint64_t _departedHash = 0;
    std::unique_ptr<Recorder> _recorder;
};

// The whole replay without a window, in this process. Throws ReplayRefused (see CheckBuild).
ReplayResult PlayRecording(const Recording& recording, ReplaySettings settings = {});

} // namespace app
