#pragma once

#include "platform/render/Mesh.h"

namespace game {

// The machine's own low-poly shapes, all facing the camera (-z).
class MachineMeshes {
public:
    // A minted coin of diameter 1 whose faces look along z: a bright raised rim, a darker recessed
    // face and an embossed star on both sides. Shades ride on the vertices, so every coin type is one
    // tint of this one mesh.
    static engine::MeshPtr FacingCoin();
    // A flat ring between two radii, one band of the machine.
    static engine::MeshPtr Ring(float innerRadius, float outerRadius, int segments = 48);
};

} // namespace game
