#pragma once

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

// Draws a mesh at its object's transform with a material. Renderers of one mesh are drawn together
// (instanced) whatever their materials.
class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : _mesh(std::move(mesh)), _shared(std::move(material)) {}

    const MeshPtr& GetMesh() const { return _mesh; }
    void SetMesh(MeshPtr mesh) { _mesh = std::move(mesh); }

    // The material as assigned, possibly shared with other renderers.
    const MaterialPtr& SharedMaterial() const { return _instance ? _instance : _shared; }
    void SetSharedMaterial(MaterialPtr material);
    // This renderer's own copy of its material, made on first use; changing it changes only this renderer.
    Material& MaterialInstance();
    bool HasMaterialInstance() const { return _instance != nullptr; }

    // World-space bounds of the mesh at the current transform.
    engine::Bounds Bounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    MeshPtr _mesh;
    MaterialPtr _shared;
    MaterialPtr _instance;
    std::size_t _listIndex = static_cast<std::size_t>(-1);
};

} // namespace engine
