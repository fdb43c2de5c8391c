#pragma once

#include "platform/render/Bounds.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A vertex of a lit mesh.
struct MeshVertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 0.f, -1.f};
    // Brightness of the material's colour at this vertex: one mesh can carry a darker face and a
    // brighter rim and still be drawn in one instanced call with any tint.
    float shade = 1.f;
};

// Triangles with normals (flat-shaded primitives repeat their corners per face). The renderer uploads a
// mesh once per version.
class Mesh {
public:
    explicit Mesh(std::string name = {});
    Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    const std::string& Name() const { return _name; }
    const std::vector<MeshVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    void SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
    // Local bounds.
    const engine::Bounds& Bounds() const { return _bounds; }
    std::uint64_t Id() const { return _id; }
    std::uint64_t Version() const { return _version; }

private:
    std::string _name;
    std::vector<MeshVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    engine::Bounds _bounds;
    std::uint64_t _id;
    std::uint64_t _version = 0;
};

using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace engine
