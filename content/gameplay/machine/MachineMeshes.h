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
    // A padlock's shackle: a round bar bent into an arch one unit wide, its legs' ends at y = 0 and its
    // top at y = 1.1 (the bar's centre line).
    static engine::MeshPtr Shackle();
    // A flat ring between two radii, one band of the machine.
    static engine::MeshPtr Ring(float innerRadius, float outerRadius, int segments = 48);
};

} // namespace game
