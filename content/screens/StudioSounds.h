#pragma once

#include "platform/audio/AudioClip.h"
#include "screens/AudioData.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The studio's sound effects, synthesised once per run: a bright ting for a cut, a soft clack for a
// drop, a duller one into the funnel, a rising chime for a clone, a click for buttons, a snap for
// the torn rope, a tick for a turbo tap, a ka-ching for money paid and a fanfare for a completed
// target. Coin, pay-out and tick sounds come in slightly pitched takes.
class StudioSounds {
public:
    static constexpr std::array<std::string_view, 9> Keys = {
        "CoinCut",  "CoinDrop",  "CoinDropToFunnel", "CoinClone",    "ButtonPress",
        "RopeSnap", "TurboTick", "PayOut",           "TargetFanfare"};

    // The clip of a key; throws std::out_of_range for a key that is not one of Keys.
    static engine::AudioClipPtr Clip(std::string_view key);
    // One entry per key, in the order of Keys, at the given volumes (keys without one play at 1).
    static std::vector<Controllers::AudioData> AudioList(const std::map<std::string, float>& volumes);
};

} // namespace game
