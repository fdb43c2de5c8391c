#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <random>

namespace engine {

// The run's random numbers. One seed fixes every draw (--seed); without it the seed comes from the
// system's entropy.
class Random {
public:
    // [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    // [min, max], both ends included.
    static float Range(float min, float max);
    // [0, 1].
    static float Value();
    static glm::vec3 OnUnitSphere();
    static glm::vec3 InsideUnitSphere();

    static void SetSeed(std::uint64_t seed);
    static std::uint64_t Seed() { return _seed; }
    // A generator of its own, seeded from the run's sequence (reproducible under a fixed seed).
    static std::mt19937_64 Fresh();
    // [0, 1) from 24 bits of such a generator: the same on every standard library, unlike
    // std::uniform_real_distribution.
    static float Unit(std::mt19937_64& generator) {
        return static_cast<float>(generator() >> 40) * (1.f / 16777216.f);
    }

private:
    static std::mt19937_64& Generator();
    static inline std::uint64_t _seed = 0;
};

} // namespace engine
