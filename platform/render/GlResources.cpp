/*
 * Keeps GL copies of meshes, sprites and text images in maps, each entry with a weak pointer that
 * tells whether its owner still exists. DrawInstances refreshes the mesh's copy if needed, streams
 * the instance data into one buffer and issues the draw; the Texture functions create a texture on
 * the first request. Purge drops entries whose owner is gone. The instance buffer is shared by the
 * vertex arrays of all meshes, so it is made in the constructor and lasts as long as the object.
 */
#include "platform/render/GlResources.h"

#include "platform/ui/TextRasterizer.h"

#include <cstdint>

namespace engine {

GlResources::GlResources(const GlApi& gl) : _gl(gl) {
    _gl.GenBuffers(1, &_instanceBuffer);
    _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

// Frees the GL objects whether or not their owners still live, so the GL context must still be
// current here.
GlResources::~GlResources() {
    for (auto& [id, m] : _meshes) {
        Release(m);
    }
    for (auto& [id, t] : _sprites) {
        _gl.DeleteTextures(1, &t.texture);
    }
    for (auto& [image, t] : _texts) {
        _gl.DeleteTextures(1, &t.texture);
    }
    _gl.DeleteBuffers(1, &_instanceBuffer);
}

void GlResources::Release(GpuMesh& m) {
    _gl.DeleteVertexArrays(1, &m.vao);
    _gl.DeleteBuffers(1, &m.vbo);
    _gl.DeleteBuffers(1, &m.ibo);
}

// Returns the up-to-date GPU copy. A first use creates the vertex array and buffers, while a
// changed version just refills them, because the attribute layout stays the same.
GlResources::GpuMesh& GlResources::Upload(const MeshPtr& mesh) {
    GpuMesh& m = _meshes[mesh->Id()];
    // The test of vao is needed because a new entry starts at version 0, which could equal the
    // mesh's own version.
    if (m.vao != 0 && m.version == mesh->Version()) {
        return m;
    }
    if (m.vao == 0) {
        _gl.GenVertexArrays(1, &m.vao);
        _gl.GenBuffers(1, &m.vbo);
        _gl.GenBuffers(1, &m.ibo);
        _gl.BindVertexArray(m.vao);
        _gl.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
        _gl.EnableVertexAttribArray(0);
        _gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        _gl.EnableVertexAttribArray(1);
        _gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        // Location 8, because 2 to 7 are taken by the instance stream below.
        _gl.EnableVertexAttribArray(8);
        _gl.VertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                reinterpret_cast<const void*>(offsetof(MeshVertex, shade)));
        // The instance stream: four matrix columns, the colour and the material parameters.
        _gl.BindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        const GLsizei stride = kInstanceFloats * sizeof(float);
        // Six vec4 attributes of 16 bytes each: i = 4 is location 6 at byte 64, just after the
        // matrix, and holds the colour. Divisor 1 advances them once per instance rather than per
        // vertex.
        for (GLuint i = 0; i < 6; ++i) {
            _gl.EnableVertexAttribArray(2 + i);
            _gl.VertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, stride,
                                    reinterpret_cast<const void*>(static_cast<std::uintptr_t>(i * 16)));
            _gl.VertexAttribDivisor(2 + i, 1);
        }
        // The index buffer binding is stored in the vertex array, so binding the vertex array
        // brings it back for refills and draws.
        _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    } else {
        _gl.BindVertexArray(m.vao);
    }
    m.mesh = mesh;
    m.version = mesh->Version();
    // The array buffer binding is not part of the vertex array, and after a first setup the
    // instance buffer is the one bound.
    _gl.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Vertices().size() * sizeof(MeshVertex)),
                   mesh->Vertices().data(), GL_DYNAMIC_DRAW);
    _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh->Indices().size() * sizeof(std::uint32_t)),
                   mesh->Indices().data(), GL_DYNAMIC_DRAW);
    m.indexCount = static_cast<GLsizei>(mesh->Indices().size());
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    _gl.BindVertexArray(0);
    return m;
}

bool GlResources::DrawInstances(const MeshPtr& mesh, const std::vector<float>& instances) {
    // Returns before Upload, so a mesh without indices gets no GPU copy.
    if (instances.empty() || mesh->Indices().empty()) {
        return false;
    }
    GpuMesh& m = Upload(mesh);
    _gl.BindVertexArray(m.vao);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Replaces the buffer's contents but keeps its name, so the attribute pointers recorded in the
    // vertex arrays still hold.
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)),
                   instances.data(), GL_STREAM_DRAW);
    // The instance count follows from the data: 48 floats / 24 = 2 instances.
    _gl.DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(instances.size() / kInstanceFloats));
    return true;
}

GLuint GlResources::MakeTexture(int width, int height, const std::uint8_t* rgba) {
    GLuint t = 0;
    _gl.GenTextures(1, &t);
    _gl.BindTexture(GL_TEXTURE_2D, t);
    // Just level 0 is uploaded, and GL's default minifying filter wants mipmaps, so without this
    // line the texture would be incomplete.
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return t;
}

// The pixels are read once per sprite id; unlike meshes, no version is compared afterwards.
GLuint GlResources::Texture(const SpritePtr& sprite) {
    GpuTexture& t = _sprites[sprite->Id()];
    if (t.texture == 0) {
        t.owner = sprite;
        t.texture = MakeTexture(sprite->Width(), sprite->Height(), sprite->Pixels().data());
    }
    return t.texture;
}

GLuint GlResources::Texture(const std::shared_ptr<const TextImage>& image) {
    GpuTexture& t = _texts[image.get()];
    // An image freed and another made at the same address: upload the new one.
    if (t.texture == 0 || t.owner.expired()) {
        if (t.texture != 0) {
            _gl.DeleteTextures(1, &t.texture);
        }
        t.owner = image;
        t.texture = MakeTexture(image->width, image->height, image->rgba.data());
    }
    return t.texture;
}

void GlResources::Purge() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.mesh.expired()) {
            Release(it->second);
            // The entry holds the GL names, so they are released before it is erased; erase
            // returns the next position.
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    // A generic lambda, because the two texture maps have different key types.
    auto purgeTextures = [&](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.owner.expired()) {
                _gl.DeleteTextures(1, &it->second.texture);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    purgeTextures(_sprites);
    purgeTextures(_texts);
}

} // namespace engine
