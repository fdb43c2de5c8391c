#pragma once

#include <string_view>

namespace Keystone::Scripts::SdkReport {

// The names of the level events, for reporters that send them by name.
struct ReportKey {
    static constexpr std::string_view LevelStart = "level-start";
    static constexpr std::string_view LevelLoad = "level-load";
    static constexpr std::string_view LevelFail = "level-fail";
    static constexpr std::string_view LevelComplete = "level-complete";
};

} // namespace Keystone::Scripts::SdkReport
