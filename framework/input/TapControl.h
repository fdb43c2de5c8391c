#pragma once

#include "framework/input/BaseController.h"
#include "platform/core/Event.h"

namespace Keystone::Scripts::InputController {

// Raises Tap once per completed tap: when the primary pointer is released, not when it goes down.
class TapControl : public BaseController {
public:
    engine::Event<> Tap;

    // A tap made by code (the auto-click reward); it counts whether or not the controller is active.
    void AutoClick();

    void Update() override;
};

} // namespace Keystone::Scripts::InputController
