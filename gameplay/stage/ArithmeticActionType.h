#pragma once

#include <cstdint>

namespace Controllers::Door {

enum class ArithmeticActionType : std::int32_t {
    Plus = 0,
    Times = 1,
    Minus = 2,
    Divine = 3, // the divide sign
};

} // namespace Controllers::Door
