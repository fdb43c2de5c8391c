/*
 * Checks a screenshot and encodes it with stb_image_write, whose implementation is compiled into
 * this source file with static linkage.
 */
#include "platform/render/PngWriter.h"

#include "platform/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool PngWriter::Write(const std::string& path, const Screenshot& shot) {
    // The product is computed in std::size_t, so large sizes do not overflow int. A 2 x 2 picture
    // must hold exactly 16 bytes.
    if (shot.width <= 0 || shot.height <= 0 ||
        shot.rgba.size() != static_cast<std::size_t>(shot.width) * shot.height * 4) {
        Log::Warning("screenshot: nothing to write to {}", path);
        return false;
    }
    // The stride is width * 4 because rows have no padding.
    if (!stbi_write_png(path.c_str(), shot.width, shot.height, 4, shot.rgba.data(), shot.width * 4)) {
        Log::Warning("screenshot: cannot write {}", path);
        return false;
    }
    return true;
}

} // namespace engine
