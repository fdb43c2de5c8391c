/*
 * Both routes raise the same Tap event without arguments, so a subscriber cannot tell a pointer
 * release from AutoClick.
 */
#include "framework/input/TapControl.h"

#include "platform/input/Input.h"

namespace Keystone::Scripts::InputController {

void TapControl::AutoClick() {
    Tap.Raise();
}

void TapControl::Update() {
    if (isActive && engine::Input::GetMouseButtonUp(0)) {
        Tap.Raise();
    }
}

} // namespace Keystone::Scripts::InputController
