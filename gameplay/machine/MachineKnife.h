#pragma once

#include "platform/core/GameObject.h"
#include "platform/render/TrailRenderer.h"

namespace Gameplay::MainSlotMachine {

// The blade that sweeps the slots. Its trail shows only during turbo; when off, its points fade in half
// the time so the last sweep clears quickly.
class MachineKnife : public engine::Component {
public:
    engine::Ref<engine::TrailRenderer> trailRenderer;

    void ActivateTrail();
    void DeActivateTrail();

    void Awake() override;

private:
    float _baseTime = 0.f;
};

} // namespace Gameplay::MainSlotMachine
