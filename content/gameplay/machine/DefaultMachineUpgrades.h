#pragma once

#include "gameplay/machine/MachineRotationController.h"
#include "gameplay/machine/MachineUnlockController.h"
#include "platform/core/GameObject.h"

namespace game {

// Gives the machine its starting slots and speed when its level has no upgrade controller to do it.
class DefaultMachineUpgrades : public engine::Component {
public:
    engine::Ref<Controllers::MachineUnlockController> unlockController;
    engine::Ref<Controllers::MachineRotationController> rotationController;
    int slots = 0;
    float rotationSpeed = 0.f;

    void Start() override;
};

} // namespace game
