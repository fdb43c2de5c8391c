#pragma once

#include "platform/core/Random.h"

#include <random>
#include <utility>

namespace Keystone::Scripts::Extensions {

class ListExtension {
public:
    // Fisher-Yates from the end, with a generator of its own for every call.
    template <typename List> static void Shuffle(List& list) {
        std::mt19937_64 random = engine::Random::Fresh();
        auto n = static_cast<long long>(list.size());
        while (n > 1) {
            std::uniform_int_distribution<long long> pick(0, n - 1);
            const long long k = pick(random);
            --n;
            using std::swap;
            swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }
};

} // namespace Keystone::Scripts::Extensions
