#pragma once

#include "app/Options.h"

namespace app::web {

// Sets the engine up for a run in the page (store on /data, assets under /assets, seed, scenes), opens
// the canvas's GL context and hands the frame loop to the browser's animation frame. Returns at once;
// false when the canvas has no WebGL 2 context or the store cannot be opened (the reason is logged).
bool StartInBrowser(const Options& options);

} // namespace app::web
