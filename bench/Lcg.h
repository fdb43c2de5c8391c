#pragma once

#include <cstdint>

namespace bench {

// The benchmarks' own fixed random sequence: the same scene on every run and for every engine measured.
class Lcg {
public:
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<float>(_state >> 8) / 16777216.f;
    }

private:
    std::uint32_t _state = 12345;
};

} // namespace bench
