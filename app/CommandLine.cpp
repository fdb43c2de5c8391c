/*
 * Turns the program's arguments into an Options value, or into an exit code when the run should
 * not start. Options are declared on a CLI11 parser that writes most values straight into the
 * caller's Options, while validators turn bad text down with a message during parsing. The seed
 * and the window size are read as text first and converted after the parse has succeeded. The
 * default data directory is worked out last, because it is needed only when neither --data-dir nor
 * --replay is given.
 */
#include "app/CommandLine.h"

#include "platform/physics/Physics.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/TestAdSettings.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/StoreError.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace app {
namespace {

// Returned when no usable default data directory can be found; errors in the arguments get their
// codes from CLI11 instead.
constexpr int kExitEnvironment = 1;
constexpr int kLargestWindowSide = 16384;

// True only if the whole text is one number that fits T: "12a" stops at the "a" and an empty text
// gives an error, so both fail. The value may be written even then, as 12 is for "12a", so callers
// must go by the result.
template <typename T> bool Whole(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

// Decimal digits within 64 bits: no sign, no wrap-around to the largest seed.
const CLI::Validator kSeed(
    [](std::string& text) -> std::string {
        std::uint64_t value = 0;
        return Whole(text, value)
                   ? ""
                   : "'" + text + "' is not a seed: a whole number from 0 to 18446744073709551615";
    },
    "");

const CLI::Validator kFinite(
    [](std::string& text) -> std::string {
        double value = 0.0;
        // The conversion can accept spellings such as "nan" and "inf", so finiteness is tested
        // separately. NaN compares false with both ends of a range, so a range test alone could
        // let it pass.
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value)) {
            return "'" + text + "' is not a finite number";
        }
        return "";
    },
    "");

const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string {
        return text.empty() ? "the path is empty (leave the option out for the default place)" : "";
    },
    "");

// "540x960": the window's width and height in screen units.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    // The npos test must come first, since npos + 1 wraps to 0 and would read the whole text as
    // the height. "540x960" splits at index 3 into "540" and "960"; "540x960x2" fails because its
    // second part, "960x2", is not a whole number. Signs are caught by the tests against 0.
    return x != std::string::npos && Whole(text.substr(0, x), width) && Whole(text.substr(x + 1), height) &&
           width > 0 && height > 0 && width <= kLargestWindowSide && height <= kLargestWindowSide;
}

const CLI::Validator kWindowSize(
    [](std::string& text) -> std::string {
        int width = 0;
        int height = 0;
        return ParseWindowSize(text, width, height)
                   ? ""
                   : "'" + text + "' is not a window size: WIDTHxHEIGHT, each from 1 to " +
                         std::to_string(kLargestWindowSide);
    },
    "");

// A physics library this build has.
const CLI::Validator kPhysics(
    [](std::string& text) -> std::string {
        const auto kind = engine::Physics::ParseBackend(text);
        // An unknown name has to return here, before kind is dereferenced below; a known library
        // that was not built in gets its own message.
        if (!kind) {
            return "'" + text + "' is not a physics library: box2d or chipmunk";
        }
        return engine::Physics::HasBackend(*kind) ? "" : "this build has no " + text + " physics";
    },
    "");

// The default data directory, refused when it would depend on the working directory.
std::optional<std::string> AbsoluteDefaultDataDirectory() {
    try {
        const std::filesystem::path directory = engine::DefaultDataDirectory();
        if (directory.is_relative()) {
            // getenv gives null for an unset variable, which must not reach %s, hence the empty
            // text in its place.
            const char* home = std::getenv("HOME");
            std::fprintf(stderr,
                         "coin-cascade: HOME is a relative path ('%s'): the save would move with the working "
                         "directory; set HOME to an absolute path or give --data-dir\n",
                         home ? home : "");
            // Empty means failure here, with the message already printed, whereas an empty result
            // from ReadCommandLine means carry on.
            return std::nullopt;
        }
        return directory.string();
    } catch (const engine::StoreError& e) {
        std::fprintf(stderr, "coin-cascade: %s; give --data-dir\n", e.what());
        return std::nullopt;
    }
}

} // namespace

// An empty result means the run may start; a number is the exit code to end with. Options that are
// not given keep the values the caller put in, so defaults must be set before the call.
std::optional<int> ReadCommandLine(int argc, const char* const* argv, Options& options) {
    CLI::App cli{"Coin Cascade: a coin machine, a rope, a funnel and doors that multiply your coins.",
                 "coin-cascade"};
    CLI::Option* dataDir =
        cli.add_option("--data-dir", options.dataDir,
                       "Directory of the player's store (prefs.db) and analytics log "
                       "(default: $XDG_DATA_HOME/coin-cascade or ~/.local/share/coin-cascade)")
            ->check(kNotEmpty);
    cli.add_option("--assets", options.assetsDir,
                   "Directory of the designer data to play with instead of the built-in one (default: "
                   "$COIN_ASSETS, else " +
                       engine::Resources::DefaultRoot().string() + ")")
        ->check(CLI::ExistingDirectory);
    CLI::Option* headless = cli.add_flag("--headless", options.headless,
                                         "No window, no GL, no audio device; runs as fast as it can");
    // Kept as text so that kSeed judges the digits as typed, before any number conversion.
    std::string seed;
    CLI::Option* seedOption =
        cli.add_option("--seed", seed, "Seed for every random draw, for a reproducible run")
            ->check(kSeed)
            ->type_name("UINT64");
    cli.add_option("--frames", options.frames, "Run this many frames, then exit 0")
        ->check(CLI::NonNegativeNumber);
    // Both ends of the range are allowed: 0.25 passes and 0.3 is refused. The default shown in the
    // help is whatever fixedDt holds at this point.
    cli.add_option("--fixed-dt", options.fixedDt, "Frame delta in seconds for headless runs")
        ->check(kFinite)
        ->check(CLI::Range(0.001f, 0.25f))
        ->capture_default_str();
    cli.add_option("--screenshot", options.screenshot,
                   "Render --frames frames (30 by default) at the fixed delta, write the last one to FILE as "
                   "PNG, exit")
        ->excludes(headless);
    // One argument fills two fields, so the text waits here until parsing is over.
    std::string windowSize;
    CLI::Option* windowSizeOption =
        cli.add_option(
               "--window-size", windowSize,
               "The window's width and height, WIDTHxHEIGHT (default 540x960); another shape shows the "
               "game between bars")
            ->check(kWindowSize)
            ->type_name("WxH")
            ->excludes(headless);
    cli.add_flag("--showcase", options.showcase, "Show the engine's showcase scene instead of the game")
        ->excludes(headless);
    CLI::Option* autoplay = cli.add_flag("--autoplay", options.autoplay,
                                         "A bot plays: taps the machine, steers the funnel, presses play");
    cli.add_option("--levels", options.levels, "With --autoplay: exit 0 after this many completed levels")
        ->check(CLI::NonNegativeNumber)
        ->needs(autoplay);
    cli.add_flag("--heap-stats", options.heapStats,
                 "With --autoplay: print the heap in use to stderr after each completed level")
        ->needs(autoplay);
    cli.add_flag("--template", options.templateScene,
                 "Play the publisher's game template (home, map, win/lose menus) instead of the game");
    cli.add_flag("--fps", options.fps, "Show the measured frame rate in the top-left corner");
    cli.add_option("--frame-times", options.frameTimes,
                   "In a window: write every frame's interval in milliseconds to FILE, one a line")
        ->excludes(headless);
    cli.add_option("--ads", options.ads,
                   "Settings of the test ad network, name=value pairs separated by commas, for example "
                   "fill=0.8,fail-display=0.1 (names: " +
                       engine::TestAdSettings::Names() + ")");
    cli.add_flag("--timings", options.timings,
                 "Print start-up time and frame-time percentiles per stage to stderr at the end of the run");
    cli.add_option(
           "--tap", options.taps,
           "Tap at X,Y (fractions of the screen from its top-left) on frame FRAME: X,Y@FRAME; repeatable")
        ->take_all();
    cli.add_flag("--offline", options.offline,
                 "Pretend the device has no network: ad loads fail and the no-internet screen shows");
    cli.add_option(
        "--report", options.report,
        "Write one JSON line per completed level to FILE (level, template, seconds per stage, coins, "
        "earned, money, upgrade levels, peak live coins)");
    // Excluding by name works only for an option already declared, so --showcase has to stay above
    // this one.
    CLI::Option* record =
        cli.add_option("--record", options.record,
                       "Write the run down to FILE for --replay: version, designer-data hash, seed, frame step, "
                       "starting store, every pointer event by frame and a state hash every --hash-every "
                       "frames (a window run then advances by --fixed-dt a frame)")
            ->check(kNotEmpty)
            ->excludes("--showcase");
    // The upper end is 1 << 20, or 1048576 frames.
    cli.add_option("--hash-every", options.hashEvery, "With --record: frames between two state hashes")
        ->check(CLI::Range(1, 1 << 20))
        ->needs(record)
        ->capture_default_str();
    // Options named in quotes here must be declared earlier. Shutting out --autoplay also rules
    // out --levels and --heap-stats, which need it.
    cli.add_option("--replay", options.replay,
                   "Play the recording FILE back without a window (in one with --screenshot), checking its "
                   "state hashes; a replay that departs stops at the first differing frame (exit 3). With "
                   "--record, the same run is written anew with this build's hashes")
        ->check(CLI::ExistingFile)
        ->excludes(seedOption)
        ->excludes(autoplay)
        ->excludes("--tap")
        ->excludes("--ads")
        ->excludes("--template")
        ->excludes("--frames")
        ->excludes("--fixed-dt")
        ->excludes(dataDir)
        ->excludes(windowSizeOption);
    cli.add_option("--physics", options.physics,
                   "The physics library that simulates the game: box2d or chipmunk (default: $COIN_PHYSICS, "
                   "else box2d)")
        ->check(kPhysics)
        ->type_name("LIBRARY");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help by throwing as well, so this path covers both: exit prints the help
        // or the error and returns the matching code, 0 for help.
        return cli.exit(e);
    }

    // Counting uses instead of testing the value lets an explicit seed of 0 count as given;
    // without the option, options.seed stays untouched.
    if (seedOption->count() > 0) {
        std::uint64_t value = 0;
        // The result can be ignored because kSeed has already accepted this same text for the same
        // type.
        Whole(seed, value);
        options.seed = value;
    }
    if (windowSizeOption->count() > 0) {
        ParseWindowSize(windowSize, options.windowWidth, options.windowHeight);
    }
    // A replay keeps its store in a scratch directory: the player's is never opened.
    if (dataDir->count() == 0 && options.replay.empty()) {
        // With --data-dir given this is skipped, so an unusable default place cannot stop such a
        // run.
        std::optional<std::string> directory = AbsoluteDefaultDataDirectory();
        if (!directory) {
            return kExitEnvironment;
        }
        options.dataDir = std::move(*directory);
    }
    return std::nullopt;
}

} // namespace app
