#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

namespace game {

// The flyer's burst: gold and orange chips fly out from the flyer and shrink away within a second.
class FlyerSplash : public engine::Component {
public:
    static constexpr int ChipCount = 14;

    void Awake() override;

    // The template the flyer creates at each burst.
    static const engine::Prefab& Template();
};

} // namespace game
