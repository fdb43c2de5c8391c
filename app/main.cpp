#include "app/Autoplay.h"
#include "app/LevelReport.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "app/ScriptedTaps.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/AdSdk.h"
#include "platform/sdk/TestAdSettings.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    app::Options options;
    CLI::App cli{"Coin Cascade: a coin machine, a rope, a funnel and doors that multiply your coins.",
                 "coin-cascade"};
    cli.add_option("--data-dir", options.dataDir,
                   "Directory of the player's store (prefs.db) and analytics log "
                   "(default: $XDG_DATA_HOME/coin-cascade or ~/.local/share/coin-cascade)");
    cli.add_option("--assets", options.assetsDir,
                   "Directory of the designer data to play with instead of the built-in one (default: "
                   "$COIN_ASSETS, else " + engine::Resources::DefaultRoot().string() + ")")
        ->check(CLI::ExistingDirectory);
    CLI::Option* headless = cli.add_flag("--headless", options.headless,
                                         "No window, no GL, no audio device; runs as fast as it can");
    cli.add_option("--seed", options.seed, "Seed for every random draw, for a reproducible run");
    cli.add_option("--frames", options.frames, "Run this many frames, then exit 0")->check(CLI::NonNegativeNumber);
    cli.add_option("--fixed-dt", options.fixedDt, "Frame delta in seconds for headless runs")
        ->check(CLI::Range(0.001f, 0.25f))
        ->capture_default_str();
    cli.add_option("--screenshot", options.screenshot,
                   "Render --frames frames (30 by default) at the fixed delta, write the last one to FILE as "
                   "PNG, exit")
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
                   "fill=0.8,fail-display=0.1 (names: " + engine::TestAdSettings::Names() + ")");
    cli.add_flag("--timings", options.timings,
                 "Print start-up time and frame-time percentiles per stage to stderr at the end of the run");
    cli.add_option("--tap", options.taps,
                   "Tap at X,Y (fractions of the screen from its top-left) on frame FRAME: X,Y@FRAME; repeatable")
        ->take_all();
    cli.add_option("--report", options.report,
                   "Write one JSON line per completed level to FILE (level, template, seconds per stage, coins, "
                   "earned, money, upgrade levels, peak live coins)");
    CLI11_PARSE(cli, argc, argv);
    if (!options.assetsDir.empty()) {
        engine::Resources::SetRoot(options.assetsDir);
    }
    if (!options.ads.empty()) {
        try {
            engine::AdSdk::SetOptions(options.ads);
        } catch (const engine::TestAdSettingsError& e) {
            std::fprintf(stderr, "coin-cascade: --ads: %s\n", e.what());
            return 2;
        }
    }
    if (!options.taps.empty()) {
        std::vector<app::ScriptedTap> taps;
        try {
            for (const std::string& tap : options.taps) {
                taps.push_back(app::ScriptedTaps::Parse(tap));
            }
        } catch (const std::invalid_argument& e) {
            std::fprintf(stderr, "coin-cascade: --tap: %s\n", e.what());
            return 2;
        }
        app::ScriptedTaps::Install(std::move(taps));
    }
    if (options.autoplay) {
        app::Autoplay::Install(options.levels, options.heapStats);
    }
    if (!options.report.empty()) {
        try {
            app::LevelReport::Install(options.report);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "coin-cascade: %s\n", e.what());
            return 1;
        }
    }
    const int code = app::Run(options);
    app::LevelReport::Uninstall();
    return code;
}
