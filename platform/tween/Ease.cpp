#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>
#include <tweeny/easing.h>

namespace engine {
namespace {

// Number of times the flash returns to the target before the end.
constexpr float kFlashCount = 2.f;

float Flash(float t) {
    // The envelope (1 - t) shrinks the flicker to nothing, so the curve lands exactly on 1.
    return 1.f - (1.f - t) * std::abs(std::cos(std::numbers::pi_v<float> * (kFlashCount + 0.5f) * t));
}

} // namespace

float ApplyEase(Ease ease, float t) {
    if (!(t > 0.f)) {
        return 0.f;
    }
    if (t >= 1.f) {
        return 1.f;
    }
    using E = tweeny::easing;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return E::quadraticInEasing::run(t, 0.f, 1.f);
    case Ease::OutQuad:
        return E::quadraticOutEasing::run(t, 0.f, 1.f);
    case Ease::InBounce:
        return E::bounceInEasing::run(t, 0.f, 1.f);
    case Ease::OutBounce:
        return E::bounceOutEasing::run(t, 0.f, 1.f);
    case Ease::Flash:
        return Flash(t);
    }
    return t;
}

} // namespace engine
