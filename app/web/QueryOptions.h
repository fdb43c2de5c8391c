#pragma once

#include "app/Options.h"

#include <string>
#include <string_view>
#include <vector>

namespace app::web {

// The page's query string ("?seed=7&autoplay=1") read as the command line's options, where they make
// sense in a browser: seed, autoplay, levels, fps, frames, showcase, offline. A flag is on when present with no
// value or with 1, true, yes or on. Values that do not parse and unknown names leave the defaults and
// are described in warnings.
Options ParseQuery(std::string_view query, std::vector<std::string>& warnings);

} // namespace app::web
