#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Designer data that cannot be used: a missing or malformed file, or a field of the wrong shape.
// The message names the file and, where it applies, the field or the line and column.
class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
