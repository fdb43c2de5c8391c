#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// The device store cannot be opened, read or written. The message names the file or directory.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
