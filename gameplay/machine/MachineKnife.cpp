/*
 * Switches the blade's trail between full length while emitting and half length while off.
 */
#include "gameplay/machine/MachineKnife.h"

namespace Gameplay::MainSlotMachine {

void MachineKnife::Awake() {
    if (trailRenderer) {
        // Read the configured time before DeActivateTrail() halves it, or the halved value would
        // become the base.
        _baseTime = trailRenderer->Time();
    }
    DeActivateTrail();
}

void MachineKnife::ActivateTrail() {
    if (trailRenderer) {
        trailRenderer->SetEmitting(true);
        trailRenderer->SetTime(_baseTime);
    }
}

void MachineKnife::DeActivateTrail() {
    if (trailRenderer) {
        trailRenderer->SetEmitting(false);
        trailRenderer->SetTime(_baseTime * 0.5f);
    }
}

} // namespace Gameplay::MainSlotMachine
