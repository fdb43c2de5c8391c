/*
 * Formats the message in the base-class initializer from the finished singleton name and the scene
 * name, so std::logic_error holds the whole text for what().
 */
#include "framework/tools/SingletonDoesNotExistException.h"

#include <fmt/format.h>

namespace Keystone::Scripts::Tools {

SingletonDoesNotExistException::SingletonDoesNotExistException(const std::string& singletonTypeName,
                                                               const std::string& sceneName)
    : std::logic_error(fmt::format("{} is required by a script, but does not exist in scene \"{}\".",
                                   singletonTypeName, sceneName)) {}

} // namespace Keystone::Scripts::Tools
