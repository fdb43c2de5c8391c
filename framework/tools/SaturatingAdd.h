#pragma once

#include <limits>

namespace Keystone::Scripts::Tools {

// Stored counters stop at the ends of their range instead of wrapping round.
constexpr int SaturatingAdd(int value, int amount) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    if (amount > 0 && value > kMax - amount) {
        return kMax;
    }
    if (amount < 0 && value < kMin - amount) {
        return kMin;
    }
    return value + amount;
}

} // namespace Keystone::Scripts::Tools
