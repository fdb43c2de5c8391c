#pragma once

#include "platform/physics/Collider.h"

#include <vector>

namespace engine {

// How an edge chain collider is made: its points, thickness and surface.
struct EdgeColliderDef {
    std::vector<glm::vec2> points; // an open chain in the collider's x-y plane
    float edgeRadius = 0.f;        // thickness on each side; thicker walls stop faster bodies
    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0.f;
};

// A chain of segments (walls, a funnel's sides), solid from both sides.
class EdgeCollider : public Collider {
public:
    explicit EdgeCollider(EdgeColliderDef def = {});

    const std::vector<glm::vec2>& Points() const { return _points; }
    void SetPoints(std::vector<glm::vec2> points);
    float EdgeRadius() const { return _edgeRadius; }
    void SetEdgeRadius(float radius);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    std::vector<glm::vec2> _points;
    float _edgeRadius;
};

} // namespace engine
