/*
 * Builds a GL program from a vertex and a fragment source: each stage is compiled with a version
 * header in front, both are linked, and just the program is kept. A failure throws with the GL
 * log, and the objects made up to then are deleted first, since the destructor does not run for a
 * constructor that throws.
 */
#include "platform/render/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace engine {

GlProgram::GlProgram(const GlApi& gl, bool es, const std::string& vertex, const std::string& fragment)
    : _gl(gl), _es(es) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragment);
    } catch (...) {
        // A failed Compile has already deleted its own shader, so the vertex shader is the one
        // left to free.
        _gl.DeleteShader(vs);
        throw;
    }
    _program = _gl.CreateProgram();
    _gl.AttachShader(_program, vs);
    _gl.AttachShader(_program, fs);
    _gl.LinkProgram(_program);
    // Attached shaders are merely flagged here; GL frees them together with the program.
    _gl.DeleteShader(vs);
    _gl.DeleteShader(fs);
    GLint ok = 0;
    _gl.GetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::vector<char> log(4096);
        _gl.GetProgramInfoLog(_program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        _gl.DeleteProgram(_program);
        throw std::runtime_error(std::string("shader program does not link: ") + log.data());
    }
}

GlProgram::~GlProgram() {
    if (_program) {
        _gl.DeleteProgram(_program);
    }
}

GLuint GlProgram::Compile(GLenum stage, const std::string& source) const {
    const std::string header = _es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    // GLSL wants the version line first, so the header precedes the source. Line numbers in a
    // compile log count the header too: two lines for ES, one otherwise.
    const std::string full = header + source;
    const char* text = full.c_str();
    const GLuint shader = _gl.CreateShader(stage);
    _gl.ShaderSource(shader, 1, &text, nullptr);
    _gl.CompileShader(shader);
    GLint ok = 0;
    _gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::vector<char> log(4096);
        _gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        _gl.DeleteShader(shader);
        throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log.data());
    }
    return shader;
}

} // namespace engine
