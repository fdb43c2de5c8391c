#pragma once

#include <cstdint>

namespace engine {

// A generational identifier: index into the live-object table plus the generation of that slot.
// Zero is null; an identifier whose generation no longer matches reads as absent.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    friend bool operator==(ObjectId, ObjectId) = default;
};

} // namespace engine
