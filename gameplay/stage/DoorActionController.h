#pragma once

#include "platform/core/GameObject.h"

namespace Controllers::Door {

// One arithmetic door: a positive door copies the coins that pass it, a negative door swallows them.
class DoorActionController : public engine::Component {
public:
    int value = 0;

    // A positive hit: the number of copies the coin makes.
    void CatchDoor(int& coinValue);
    // A negative hit: the door's number counts down, never below 0.
    void DecreaseValue();
};

} // namespace Controllers::Door
