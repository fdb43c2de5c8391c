#pragma once

#include "platform/core/GameObject.h"

namespace game {

// Keeps a screen-space element (a hint, a pop-up) centred in the free band between stage two's door
// rows, shrunk when the band is lower than the element's height; where the live level has no doors the
// element stays where it was built. The element's canvas is a screen-space overlay.
class DoorGapPlacement : public engine::Component {
public:
    float height = 0.f;  // reference pixels the band must hold; the element's own height when 0
    float margin = 8.f;  // screen pixels kept clear above and below

    void Start() override;
    void LateUpdate() override;

private:
    float _builtY = 0.f;
    bool _placed = false;
};

} // namespace game
