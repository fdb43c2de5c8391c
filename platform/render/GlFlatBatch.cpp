/*
 * Turns vertices gathered in a CPU array into textured, vertex-coloured triangles. The order of
 * use is: append through Quad or Vertices(), Upload the whole array, then Draw one or more ranges
 * of it. Clear empties just the CPU array, so the GL buffer keeps its contents until the next
 * Upload.
 */
#include "platform/render/GlFlatBatch.h"

#include "platform/render/GlShaders.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

GlFlatBatch::GlFlatBatch(const GlApi& gl, bool es)
    : _gl(gl), _program(gl, es, GlShaders::kFlatVertex, GlShaders::kFlatFragment) {
    _matrix = _program.Uniform("uMatrix");
    _texture = _program.Uniform("uTexture");
    _gl.GenVertexArrays(1, &_vao);
    _gl.GenBuffers(1, &_vbo);
    _gl.BindVertexArray(_vao);
    // The buffer must be bound before the VertexAttribPointer calls, because each of them records
    // the currently bound array buffer in the vertex array object.
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    _gl.EnableVertexAttribArray(0);
    _gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                            reinterpret_cast<const void*>(offsetof(FlatVertex, position)));
    _gl.EnableVertexAttribArray(1);
    _gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                            reinterpret_cast<const void*>(offsetof(FlatVertex, uv)));
    _gl.EnableVertexAttribArray(2);
    _gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                            reinterpret_cast<const void*>(offsetof(FlatVertex, color)));
    _gl.BindVertexArray(0);
}

GlFlatBatch::~GlFlatBatch() {
    _gl.DeleteBuffers(1, &_vbo);
    _gl.DeleteVertexArrays(1, &_vao);
}

void GlFlatBatch::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 ca, glm::vec4 cb,
                       glm::vec4 cc, glm::vec4 cd) {
    const FlatVertex va{a, {0.f, 0.f}, ca};
    const FlatVertex vb{b, {0.f, 1.f}, cb};
    const FlatVertex vc{c, {1.f, 1.f}, cc};
    const FlatVertex vd{d, {1.f, 0.f}, cd};
    // The triangles a-b-c and a-c-d share the diagonal a-c. A quad adds six vertices, so the
    // second quad after a Clear is first = 6, count = 6.
    _vertices.insert(_vertices.end(), {va, vb, vc, va, vc, vd});
}

void GlFlatBatch::Upload() {
    _gl.BindVertexArray(_vao);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(FlatVertex)),
                   _vertices.data(), GL_STREAM_DRAW);
}

void GlFlatBatch::Draw(const glm::mat4& matrix, GLuint texture, std::size_t first, std::size_t count) {
    if (count == 0) {
        return;
    }
    _program.Use();
    // The sampler reads texture unit 0, while BindTexture below binds to the active unit, so unit
    // 0 has to be the active one.
    _gl.Uniform1i(_texture, 0);
    _gl.UniformMatrix4fv(_matrix, 1, GL_FALSE, glm::value_ptr(matrix));
    _gl.BindVertexArray(_vao);
    _gl.BindTexture(GL_TEXTURE_2D, texture);
    _gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

} // namespace engine
