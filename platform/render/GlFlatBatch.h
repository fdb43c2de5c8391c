#pragma once

// Internal to the GL backend.
#include "platform/render/GlApi.h"
#include "platform/render/GlProgram.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

// A vertex of the flat (UI and sprite) batch: position, texture coordinate, colour.
struct FlatVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// Unlit, textured, vertex-coloured triangles gathered on the CPU and drawn in ranges: the background,
// trails and the UI.
class GlFlatBatch {
public:
    GlFlatBatch(const GlApi& gl, bool es);
    ~GlFlatBatch();
    GlFlatBatch(const GlFlatBatch&) = delete;
    GlFlatBatch& operator=(const GlFlatBatch&) = delete;

    std::vector<FlatVertex>& Vertices() { return _vertices; }
    void Clear() { _vertices.clear(); }
    // Two triangles: a bottom left, b top left, c top right, d bottom right.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 ca, glm::vec4 cb, glm::vec4 cc,
              glm::vec4 cd);
    void Upload();
    // Draws uploaded vertices [first, first + count) through matrix with the texture.
    void Draw(const glm::mat4& matrix, GLuint texture, std::size_t first, std::size_t count);

private:
    const GlApi& _gl;
    GlProgram _program;
    GLint _matrix = -1;
    GLint _texture = -1;
    GLuint _vao = 0;
    GLuint _vbo = 0;
    std::vector<FlatVertex> _vertices;
};

} // namespace engine
