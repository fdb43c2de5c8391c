/*
 * Turns the command line into engine settings and optional hooks, then makes one run and returns
 * its exit code. All the setup comes before app::Run. A rejected --ads or --tap value ends the
 * program with 2 and a report that cannot be installed ends it with 1, in each case without
 * starting the run.
 */
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/LevelReport.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "app/ScriptedTaps.h"
#include "platform/physics/Physics.h"
#include "platform/resources/Resources.h"
#include "platform/sdk/AdSdk.h"
#include "platform/sdk/TestAdSettings.h"

#include <cstdio>
#include <exception>
#include <optional>

int main(int argc, char** argv) {
    app::Options options;
    // Tests whether a code is present, not its value, so a code of 0 also ends the program here.
    if (const std::optional<int> code = app::ReadCommandLine(argc, argv, options)) {
        return *code;
    }
    if (!options.assetsDir.empty()) {
        engine::Resources::SetRoot(options.assetsDir);
    }
    if (const auto physics = engine::Physics::ParseBackend(options.physics)) {
        engine::Physics::SetBackend(*physics);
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
        // Parsing fills a local list first, so one bad tap means none are installed.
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
    // Reached with or without a report; the code is held so this can follow the run.
    app::LevelReport::Uninstall();
    return code;
}
