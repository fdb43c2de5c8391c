#pragma once

// Internal to the GL backend.
#include "platform/render/GlApi.h"

#include <string>

namespace engine {

// One linked shader program. Sources are written without a version line; the right one for the context
// (GLSL ES 3.00 with float precision, or GLSL 3.30 core) is put in front.
class GlProgram {
public:
    // Throws std::runtime_error with the compiler's log when a stage does not build.
    GlProgram(const GlApi& gl, bool es, const std::string& vertex, const std::string& fragment);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { _gl.UseProgram(_program); }
    GLint Uniform(const char* name) const { return _gl.GetUniformLocation(_program, name); }

private:
    GLuint Compile(GLenum stage, const std::string& source) const;

    const GlApi& _gl;
    bool _es;
    GLuint _program = 0;
};

} // namespace engine
