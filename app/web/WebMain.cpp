// The browser's entry: reads the options from the page's address, waits until no other tab of the game
// has the store, brings the saved store back from IndexedDB, then starts the game on the animation frame.
#include "app/Autoplay.h"
#include "app/web/BrowserRunner.h"
#include "app/web/QueryOptions.h"

#include <cstdio>
#include <emscripten.h>
#include <string>
#include <vector>

namespace {

app::Options options;

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void coin_start() {
    if (app::web::StartInBrowser(options)) {
        EM_ASM({ Module.coinReady&& Module.coinReady(); });
    } else {
        EM_ASM({ Module.coinFailed&& Module.coinFailed(); });
    }
}

int main() {
    std::vector<std::string> warnings;
    options = app::web::ParseQuery(emscripten_run_script_string("window.location.search"), warnings);
    for (const std::string& warning : warnings) {
        std::fprintf(stderr, "coin-cascade: %s\n", warning.c_str());
    }
    if (options.autoplay) {
        app::Autoplay::Install(options.levels);
    }
    // The store lives on IndexedDB: load it before the game reads anything (runtime.js syncs back), and
    // only once no other tab of the game has it open.
    EM_ASM({
        Module.coinClaim(function() {
            FS.mkdir('/data');
            FS.mount(IDBFS, {}, '/data');
            FS.syncfs(
                true, function(err) {
                    if (err) {
                        console.warn('coin-cascade: saved data could not be loaded: ' + err);
                    }
                    Module.coinStarted = true;
                    Module['_coin_start']();
                });
        });
    });
    return 0;
}
