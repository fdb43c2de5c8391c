#pragma once

#include <map>
#include <string>

namespace Vantor {

// Custom entries for a developer debug window; nothing in the game adds to it.
struct VTEditorUtils {
    static inline std::map<std::string, std::string> debugWindowCustomDatas;
};

} // namespace Vantor
