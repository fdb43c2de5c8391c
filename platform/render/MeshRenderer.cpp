/*
 * Enters the renderer in its scene's RenderWorld while it is enabled, and lets it swap a shared
 * material for a private copy.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderWorld.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
    _shared = std::move(material);
    // An older copy would otherwise keep hiding the new material in SharedMaterial().
    _instance.reset();
}

Material& MeshRenderer::MaterialInstance() {
    if (!_instance) {
        // This is a snapshot: later changes to the shared material do not reach it.
        _instance = std::make_shared<Material>(_shared ? *_shared : Material());
        _instance->SetName((_shared ? _shared->Name() : std::string("Default")) + " (Instance)");
    }
    return *_instance;
}

engine::Bounds MeshRenderer::Bounds() const {
    if (!_mesh) {
        return {transform().Position(), glm::vec3(0.f)};
    }
    return _mesh->Bounds().Transformed(transform().LocalToWorldMatrix());
}

void MeshRenderer::OnEnable() {
    scene().System<RenderWorld>().Add(*this);
}

void MeshRenderer::OnDisable() {
    if (auto* world = scene().FindSystem<RenderWorld>()) {
        world->Remove(*this);
    }
}

} // namespace engine
