#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace Keystone::Scripts::Tools {

// More than one component claims to be the same singleton; lists the objects carrying them.
class MultipleSingletonInSceneException : public std::logic_error {
public:
    MultipleSingletonInSceneException(const std::string& singletonTypeName, const std::string& sceneName,
                                      const std::vector<std::string>& objectNames);
};

} // namespace Keystone::Scripts::Tools
