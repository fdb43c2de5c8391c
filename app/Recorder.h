#pragma once

#include "app/Recording.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// What a recorded run was asked to do besides what the device's pointer did.
struct RecordSettings {
    std::filesystem::path file;
    int hashEvery = 20;
    float frameDelta = 1.f / 40.f;
    bool headless = true;
    bool autoplay = false;
    int levels = 0;
    std::vector<std::string> taps;
    std::string ads;
    bool templateScene = false;
};

// Writes a run down so that it can be played again (--record): made after the store is installed and
// the seed set, before the first scene loads; told about each frame; Finish() writes the file.
class Recorder {
public:
    Recorder(RecordSettings settings, std::uint64_t seed);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Before the frame's input is read: what is queued now was pushed by the game's own players (the
    // bot, scripted taps), which play again on replay.
    void FrameStarted();
    // After the device's input was read: the events it queued, and the screen's size.
    void InputRead();
    void FrameEnded();
    // Writes the recording (the run's last frame has a state hash too). Throws RecordingError.
    void Finish();

private:
    Recording _recording;
    std::filesystem::path _file;
    std::uint64_t _origin = 0;
    std::size_t _queuedBefore = 0;
    RecordedHash _last;
};

// Where the build runs and what made it, for the reader of a recording.
std::string BuildDescription();

} // namespace app
