#pragma once

#include "platform/graphics/Color.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace game {

// The designer's values of the slot machine, read from assets/gameplay/machine/*.json. Reading fails with one
// engine::DataError naming the file, the field and what was expected.
struct MachineData {
    struct Layer {
        int slots = 1;
        float radius = 1.f;
        float firstSlotAngle = 90.f; // degrees counter-clockwise from +x; the others follow clockwise
    };
    struct SlotValues {
        float centerAngleModifier = 0.f;
        float rotateSpeed = 0.f;
        float firstThrowDuration = 0.25f;
        float objectThrowPower = 0.5f;
        float rotateAnimSec = 0.25f;
        float blockSize = 0.3f; // diameter of the coin shown in the slot
    };
    // One knife look, used on every layer from its speed level on.
    struct Knife {
        int speedLevel = 1;
        std::string name;
        engine::Color color;
        float width = 0.12f;
        float trailTime = 0.3f;
    };
    // The body every coin type shares.
    struct Coin {
        float radius = 0.12f;
        float pictureRadius = 0.12f; // drawn size while the coin is still above the funnel
        float mass = 0.2f;
        float friction = 0.4f;
        float bounciness = 0.1f;
        float angularDrag = 2.f;
    };
    struct CoinType {
        std::string name;
        engine::Color color;
        float value = 1.f;
        int incomeLevel = 1;
    };
    // What the machine starts with while no upgrade controller sets it up.
    struct WithoutUpgrades {
        int slots = 0;
        float rotationSpeed = 0.f; // degrees per second, positive turns clockwise on screen
    };

    glm::vec3 position{0.f, 3.f, 0.f}; // of the machine in its level
    float bodyRadius = 2.5f;
    float objectsRestrictZPos = -1.36f;
    float turboSpeedMultiplier = 2.f;
    float tapSpeedTime = 1.f;
    std::vector<Layer> layers; // from the inside out, in unlock order
    SlotValues slot;
    std::vector<Knife> knives; // ascending speed levels
    Coin coin;
    std::vector<CoinType> coinTypes;
    WithoutUpgrades withoutUpgrades;

    // Reads machine/machine, machine/knives and machine/coins from the resources.
    static MachineData Load();
};

} // namespace game
