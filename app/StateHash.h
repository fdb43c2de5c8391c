#pragma once

#include <cstdint>

namespace app {

// A digest of where the game stands: game time, the level (index, number, stage), the money, and the
// pose and motion of every active rigid body in every loaded scene, in scene order. Two runs that agree
// here are playing the same game.
std::uint64_t StateHash();

} // namespace app
