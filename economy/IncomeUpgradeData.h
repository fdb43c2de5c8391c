#pragma once

#include <cstdint>

namespace Controllers {

// One row of the income target table: each target step from minLevel to maxLevel (both included) adds
// `increase` to the previous target.
struct IncomeUpgradeData {
    std::int32_t minLevel = 0;
    std::int32_t maxLevel = 0;
    float increase = 0.f;
};

} // namespace Controllers
