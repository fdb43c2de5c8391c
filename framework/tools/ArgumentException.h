#pragma once

#include <stdexcept>
#include <string>

namespace Keystone::Scripts::Tools {

// A call got an argument it cannot work with; names the parameter.
class ArgumentException : public std::invalid_argument {
public:
    ArgumentException(const std::string& message, std::string paramName)
        : std::invalid_argument(message), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

} // namespace Keystone::Scripts::Tools
