#pragma once

#include "platform/core/GameObject.h"

namespace Keystone::Scripts::InputController {

// Base of the studio's input controllers: a controller reads input only while it is active.
class BaseController : public engine::Component {
public:
    bool isActive = false;

    void SetActivate(bool status) { isActive = status; }
};

} // namespace Keystone::Scripts::InputController
