#pragma once

#include "platform/core/Random.h"

#include <cstdint>
#include <limits>
#include <random>
#include <utility>

namespace Keystone::Scripts::Extensions {

class ListExtension {
public:
    // Fisher-Yates from the end, with a generator of its own for every call. The pick is drawn by
    // rejection rather than by a standard distribution, whose algorithm each standard library chooses:
    // the same seed deals the same deck on every build.
    template <typename List> static void Shuffle(List& list) {
        std::mt19937_64 random = engine::Random::Fresh();
        std::size_t n = list.size();
        while (n > 1) {
            const std::uint64_t span = n;
            const std::uint64_t limit =
                std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
            std::uint64_t draw;
            do {
                draw = random();
            } while (draw >= limit);
            --n;
            using std::swap;
            swap(list[static_cast<std::size_t>(draw % span)], list[n]);
        }
    }
};

} // namespace Keystone::Scripts::Extensions
