#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asks of a run.
struct Options {
    std::string dataDir;
    std::string assetsDir; // designer data read from there instead of the built-in folder
    bool headless = false;
    std::optional<std::uint64_t> seed;
    int frames = 0; // 0: until quit
    float fixedDt = 1.f / 40.f;
    std::string screenshot; // PNG of the last frame of a windowed run
    int windowWidth = 540;  // the window's size in screen units
    int windowHeight = 960;
    bool showcase = false;  // the engine's showcase scene instead of the game
    bool autoplay = false;  // a bot plays
    int levels = 0;         // with autoplay: stop after this many completed levels (0: never)
    bool heapStats = false; // with autoplay: the heap in use printed to stderr after each completed level
    bool templateScene = false; // the publisher's game template instead of the game
    bool fps = false;       // the frame-rate meter on screen
    std::string frameTimes; // a windowed run writes each frame's interval (ms) there, one per line
    std::string ads;        // settings of the test ad network ("fill=0.8,fail-display=0.1")
    bool timings = false;   // start-up and frame timings printed to stderr at the end
    std::string report;     // one JSON line per completed level goes there
    std::vector<std::string> taps; // scripted taps, "X,Y@FRAME" each
    bool offline = false;   // the device is taken to have no network
    std::string record;     // the run is written down there for --replay
    int hashEvery = 20;     // frames between the recording's state hashes
    std::string replay;     // a recording played back (with record: written anew)
    std::string physics;           // the physics library ("box2d", "chipmunk"); empty: the default
};

} // namespace app
