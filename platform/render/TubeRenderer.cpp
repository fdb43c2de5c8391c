/*
 * Turns stored point lines into one tube mesh. The setters only record values and mark the mesh
 * stale; GetMesh does the building, so several changes between two reads cost one rebuild.
 */
#include "platform/render/TubeRenderer.h"

#include "platform/core/Scene.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderWorld.h"

namespace engine {

TubeRenderer::TubeRenderer()
    : _material(std::make_shared<Material>()), _mesh(std::make_shared<Mesh>("Tube")) {}

void TubeRenderer::SetPoints(std::span<const glm::vec3> points) {
    _strands.assign(1, std::vector<glm::vec3>(points.begin(), points.end()));
    _dirty = true;
}

void TubeRenderer::SetStrands(std::vector<std::vector<glm::vec3>> strands) {
    _strands = std::move(strands);
    _dirty = true;
}

void TubeRenderer::SetRadius(float radius) {
    _radius = radius;
    _dirty = true;
}

void TubeRenderer::SetSides(int sides) {
    // Fewer than three sides cannot enclose a volume, so 2, 0 or a negative count becomes 3.
    _sides = sides < 3 ? 3 : sides;
    _dirty = true;
}

Material& TubeRenderer::MaterialInstance() {
    if (!_ownMaterial) {
        _material = std::make_shared<Material>(_material ? *_material : Material());
        _ownMaterial = true;
    }
    return *_material;
}

MeshPtr TubeRenderer::GetMesh() const {
    if (_dirty) {
        // The same Mesh object is refilled in place, so a MeshPtr taken earlier also shows the new
        // tube.
        PrimitiveMesh::BuildTubes(*_mesh, _strands, _radius, _sides);
        _dirty = false;
    }
    return _mesh;
}

void TubeRenderer::OnEnable() {
    scene().System<RenderWorld>().Add(*this);
}

void TubeRenderer::OnDisable() {
    if (auto* world = scene().FindSystem<RenderWorld>()) {
        world->Remove(*this);
    }
}

} // namespace engine
