#pragma once

// Internal to the GL backend.
#include "platform/render/GlApi.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Sprite.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

struct TextImage;

// GPU copies of meshes, sprites and label images, made on first use (again when a mesh changes) and
// freed once their owner is gone. Meshes are drawn instanced from one stream of per-instance data.
class GlResources {
public:
    // Per instance: model matrix (16), colour (4), metallic, emission and two unused floats.
    static constexpr int kInstanceFloats = 24;

    explicit GlResources(const GlApi& gl);
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    // Draws the mesh once per instance; false when there was nothing to draw.
    bool DrawInstances(const MeshPtr& mesh, const std::vector<float>& instances);
    GLuint Texture(const SpritePtr& sprite);
    GLuint Texture(const std::shared_ptr<const TextImage>& image);
    // Frees what belongs to meshes, sprites and images that no longer exist.
    void Purge();

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> mesh;
        std::uint64_t version = 0;
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        GLsizei indexCount = 0;
    };
    struct GpuTexture {
        std::weak_ptr<const void> owner;
        GLuint texture = 0;
    };
    GpuMesh& Upload(const MeshPtr& mesh);
    void Release(GpuMesh& m);
    GLuint MakeTexture(int width, int height, const std::uint8_t* rgba);

    const GlApi& _gl;
    GLuint _instanceBuffer = 0;
    std::unordered_map<std::uint64_t, GpuMesh> _meshes;
    std::unordered_map<std::uint64_t, GpuTexture> _sprites;
    std::unordered_map<const TextImage*, GpuTexture> _texts;
};

} // namespace engine
