#pragma once

#include "platform/core/GameObject.h"

namespace game {

// Draws the rope on its object as tubes through its unbroken runs.
class RopeStrandsView : public engine::Component {
public:
    void LateUpdate() override;
};

} // namespace game
