#pragma once

#include "platform/tween/Tween.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// Where a tween stands in its loops; shared by playing single tweens and sequences.

namespace engine::detail {

// Float frame times summed in double land a hair off exact boundaries; this close counts as reached.
constexpr double kEpsilon = 1e-6;

inline double Total(const Tween& tween) {
    if (tween.duration <= 0.0) {
        return 0.0;
    }
    return tween.loops < 0 ? std::numeric_limits<double>::infinity() : tween.duration * tween.loops;
}

// The loop being played and the time within it. A loop boundary belongs to the loop that ends there.
struct LoopPoint {
    std::int64_t loop;
    double local;
};

inline LoopPoint Locate(const Tween& tween) {
    const double d = tween.duration;
    if (tween.loops >= 0 && tween.position >= Total(tween)) {
        return {tween.loops - 1, d};
    }
    auto loop = static_cast<std::int64_t>(tween.position * tween.inverseDuration);
    double local = tween.position - static_cast<double>(loop) * d;
    if (local < 0.0) { // the inverse rounded the loop up
        --loop;
        local += d;
    } else if (local > d) {
        ++loop;
        local -= d;
    }
    if (loop > 0 && local <= 0.0) {
        --loop;
        local = d;
    }
    return {loop, std::clamp(local, 0.0, d)};
}

} // namespace engine::detail
