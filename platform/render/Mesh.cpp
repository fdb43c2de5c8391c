/*
 * Stores checked triangle geometry together with its bounds, and marks each change with a new
 * version so that a cached upload can be recognised as old.
 */
#include "platform/render/Mesh.h"

#include <atomic>
#include <stdexcept>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextMeshId{1};
}

Mesh::Mesh(std::string name) : _name(std::move(name)), _id(nextMeshId++) {}

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices)
    : Mesh(std::move(name)) {
    SetGeometry(std::move(vertices), std::move(indices));
}

void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    // The check runs before anything is moved, so a throw leaves the old geometry, bounds and
    // version in place.
    for (std::uint32_t i : indices) {
        if (i >= vertices.size()) {
            throw std::invalid_argument("mesh \"" + _name + "\": index out of range");
        }
    }
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    if (_vertices.empty()) {
        _bounds = {};
    } else {
        // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies away
        // from it.
        glm::vec3 lo = _vertices.front().position;
        glm::vec3 hi = lo;
        for (const MeshVertex& v : _vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        _bounds = engine::Bounds::FromMinMax(lo, hi);
    }
    ++_version;
}

} // namespace engine
