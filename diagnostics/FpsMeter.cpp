#include "diagnostics/FpsMeter.h"

#include "platform/time/Time.h"
#include "platform/ui/Text.h"

#include <cfenv>
#include <cmath>
#include <fmt/format.h>

namespace Diagnostics {

void FpsMeter::Start() { StartRoutine(Measure()); }

std::string FpsMeter::FormatRate(float framesPerSecond) {
    // nearbyint rounds in the current mode, which is to nearest with ties to even unless changed.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const float rounded = std::nearbyint(framesPerSecond);
    std::fesetround(previous);
    return fmt::format("{}", rounded);
}

engine::Routine FpsMeter::Measure() {
    for (;;) {
        const float frame = engine::Time::unscaledDeltaTime();
        if (frame > 0.f) {
            _count = 1.f / frame;
        }
        co_await engine::WaitForSeconds{kRefreshSeconds};
        if (fpsMeterText) {
            fpsMeterText->SetText(FormatRate(_count));
        }
    }
}

} // namespace Diagnostics
