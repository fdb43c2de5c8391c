#pragma once

#include "platform/core/GameObject.h"

namespace Diagnostics {

// Caps the game at 40 frames a second: steady frames and a cooler phone matter more here than a
// higher rate.
class FpsManager : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 40;

    void Awake() override;
};

} // namespace Diagnostics
