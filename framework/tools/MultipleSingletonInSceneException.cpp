/*
 * Builds the whole message at construction, so what() already names the type, the scene and the
 * objects.
 */
#include "framework/tools/MultipleSingletonInSceneException.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace Keystone::Scripts::Tools {

// For objects X and Y in scene Main the text ends in "the scene Main: X,Y".
MultipleSingletonInSceneException::MultipleSingletonInSceneException(
    const std::string& singletonTypeName, const std::string& sceneName,
    const std::vector<std::string>& objectNames)
    : std::logic_error(fmt::format("{} is a singleton, but multiple copies exist in the scene {}: {}",
                                   singletonTypeName, sceneName, fmt::join(objectNames, ","))) {}

} // namespace Keystone::Scripts::Tools
