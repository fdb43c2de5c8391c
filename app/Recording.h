#pragma once

#include "app/StoredValues.h"
#include "platform/input/PointerEvent.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

struct RecordedInput {
    std::uint64_t frame = 0; // the frame whose input step applied it, counted from 1
    engine::PointerEvent event;
};
struct RecordedResize {
    std::uint64_t frame = 0;
    int width = 0;
    int height = 0;
};
struct RecordedHash {
    std::uint64_t frame = 0; // after this frame
    std::uint64_t hash = 0;
};
struct RecordedLine {
    std::uint64_t frame = 0;
    std::string text;
    bool operator==(const RecordedLine&) const = default;
};

// Everything a run needs to be played again, and what it must come to.
struct Recording {
    static constexpr int kFormat = 1;

    std::string version;     // the game's version: a replay on another refuses to start
    std::string build;       // target and compiler it was made on, for the reader
    std::uint64_t dataHash = 0; // designer data
    int dataFiles = 0;
    std::uint64_t seed = 0;
    float frameDelta = 1.f / 40.f; // every frame advances the game by this much
    float fixedStep = 1.f / 50.f;
    int screenWidth = 540;
    int screenHeight = 960;
    bool headless = true; // what the game was told about its window

    // What drove the run besides the device's pointer: these run again on replay.
    bool autoplay = false;
    int levels = 0;
    std::vector<std::string> taps;
    std::string ads;
    bool templateScene = false;

    std::vector<StoredValue> store; // the store the run started from
    std::uint64_t storeHash = 0;

    int hashEvery = 20;
    std::vector<RecordedInput> inputs; // pointer events of the device (window), by frame
    std::vector<RecordedResize> resizes;
    std::vector<RecordedHash> hashes;
    std::vector<RecordedLine> lines; // the level lines, by the frame they were printed on
    std::uint64_t frames = 0;        // frames the run lasted
};

// A recording that cannot be read: the message names the file and the field.
class RecordingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Recording ReadRecording(const std::filesystem::path& file);
// One item a line in its arrays, so that two recordings compare well as text. Throws RecordingError.
void WriteRecording(const std::filesystem::path& file, const Recording& recording);

} // namespace app
