#pragma once

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace engine {

// A lit tube through lines of world points (a rope through its segments; a torn rope has two strands).
// Wide lines are not guaranteed by GL ES, so ropes are geometry.
class TubeRenderer final : public Component {
public:
    TubeRenderer();

    // One strand.
    void SetPoints(std::span<const glm::vec3> points);
    void SetStrands(std::vector<std::vector<glm::vec3>> strands);
    const std::vector<std::vector<glm::vec3>>& Strands() const { return _strands; }
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    int Sides() const { return _sides; }
    void SetSides(int sides);

    const MaterialPtr& SharedMaterial() const { return _material; }
    void SetSharedMaterial(MaterialPtr material) { _material = std::move(material); }
    Material& MaterialInstance();

    // The tube's triangles, in world space (rebuilt when the points have changed).
    MeshPtr GetMesh() const;
    engine::Bounds Bounds() const { return GetMesh()->Bounds(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::vector<glm::vec3>> _strands;
    float _radius = 0.05f;
    int _sides = 8;
    MaterialPtr _material;
    bool _ownMaterial = false;
    std::shared_ptr<Mesh> _mesh;
    mutable bool _dirty = true;
};

} // namespace engine
