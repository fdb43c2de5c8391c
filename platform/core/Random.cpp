#include "platform/core/Random.h"

#include <cmath>
#include <numbers>

namespace engine {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator = [] {
        std::random_device device;
        _seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
        return std::mt19937_64(_seed);
    }();
    return generator;
}

void Random::SetSeed(std::uint64_t seed) {
    Generator(); // make sure the lazy default does not overwrite the seed later
    _seed = seed;
    Generator().seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Rejection sampling: the same draws on every standard library, unlike the distributions.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t draw;
    do {
        draw = Generator()();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    const std::uint64_t bits = Generator()() >> 40;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

glm::vec3 Random::OnUnitSphere() {
    const float z = Range(-1.f, 1.f);
    const float angle = Range(0.f, 2.f * std::numbers::pi_v<float>);
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

std::mt19937_64 Random::Fresh() { return std::mt19937_64(Generator()()); }

} // namespace engine
