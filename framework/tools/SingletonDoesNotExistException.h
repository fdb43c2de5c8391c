#pragma once

#include <stdexcept>
#include <string>

namespace Keystone::Scripts::Tools {

// A singleton was asked for while the active scene has no component of its type.
class SingletonDoesNotExistException : public std::logic_error {
public:
    SingletonDoesNotExistException(const std::string& singletonTypeName, const std::string& sceneName);
};

} // namespace Keystone::Scripts::Tools
