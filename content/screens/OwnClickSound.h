#pragma once

#include "platform/core/GameObject.h"

namespace game {

// Marks a button that plays its own click, so the click every other button gets is not heard twice.
class OwnClickSound : public engine::Component {};

} // namespace game
