#pragma once

#include "platform/render/Renderer.h"

#include <string>

namespace engine {

// Writes screenshots as PNG files.
class PngWriter {
public:
    // False (with a warning in the log) when the file cannot be written.
    static bool Write(const std::string& path, const Screenshot& shot);
};

} // namespace engine
