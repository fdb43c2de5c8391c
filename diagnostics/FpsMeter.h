#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

#include <string>

namespace engine {
class Text;
}

namespace Diagnostics {

// Shows the measured frame rate, refreshed ten times a second. It measures real frame time, so a
// slowed or paused game still shows what the device renders.
class FpsMeter : public engine::Component {
public:
    static constexpr float kRefreshSeconds = 0.1f;

    engine::Ref<engine::Text> fpsMeterText;

    void Start() override;

    // The label's text for a measured rate: the nearest whole number, ties to even.
    static std::string FormatRate(float framesPerSecond);

private:
    engine::Routine Measure();

    float _count = 0.f;
};

} // namespace Diagnostics
