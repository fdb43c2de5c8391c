#pragma once

namespace engine {

// GLSL for the GL backend, without the version line (GlProgram adds the one the context needs).
struct GlShaders {
    // Instanced, lit: a directional light from the upper left, sky/ground ambient, a highlight and, for
    // metallic materials, a darker face with a bright rim.
    static const char* const kLitVertex;
    static const char* const kLitFragment;
    // Unlit, textured, vertex-coloured: background, trails and the UI.
    static const char* const kFlatVertex;
    static const char* const kFlatFragment;
};

} // namespace engine
