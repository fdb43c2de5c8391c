#pragma once

#include <array>
#include <string_view>

namespace engine {

// Easing curves over the normalised time of one loop. Every curve maps 0 to exactly 0 and 1 to exactly 1,
// so a tween's last frame writes its target value and nothing else.
//   Linear     constant speed
//   InQuad     t^2: starts slow
//   OutQuad    1 - (1 - t)^2: ends slow (the default)
//   InBounce   bounces off the start before leaving it
//   OutBounce  bounces on the target before settling
//   Flash      reaches the target at a fifth of the time, then dips back to the straight line twice (at 0.4
//              and 0.8), touching the target in between, and lands on it; it never overshoots
enum class Ease { Linear, InQuad, OutQuad, InBounce, OutBounce, Flash };

// The curves by name, in the order of Ease, as designer data names them.
inline constexpr std::array<std::string_view, 6> kEaseNames = {"Linear",   "InQuad",    "OutQuad",
                                                               "InBounce", "OutBounce", "Flash"};

// The ease of a tween that sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]; t is clamped to that range first.
float ApplyEase(Ease ease, float t);

} // namespace engine
