/*
 * Fills the function table by looking up every listed name with the caller's loader, stopping at
 * the first failure.
 */
#include "platform/render/GlApi.h"

namespace engine {

const char* GlApi::Load(void* (*getProcAddress)(const char*)) {
#define COIN_GL_LOAD(type, name)                                                                             \
    name = reinterpret_cast<type>(getProcAddress("gl" #name));                                               \
    if (!name) {                                                                                             \
        return "gl" #name;                                                                                   \
    }
    // On failure, earlier entries stay loaded and later ones keep their previous values.
    COIN_GL_FUNCTIONS(COIN_GL_LOAD)
#undef COIN_GL_LOAD
    return nullptr;
}

} // namespace engine
