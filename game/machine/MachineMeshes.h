#pragma once

#include "platform/render/Mesh.h"

namespace game {

// The machine's own low-poly shapes, all facing the camera (-z).
class MachineMeshes {
public:
    // The engine's coin (diameter 1) turned so that its faces look along z.
    static engine::MeshPtr FacingCoin();
    // A flat ring between two radii, one band of the machine.
    static engine::MeshPtr Ring(float innerRadius, float outerRadius, int segments = 48);
};

} // namespace game
