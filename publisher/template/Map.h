#pragma once

#include "platform/core/GameObject.h"

namespace Vantor {

// Marks the root of a map template.
class Map : public engine::Component {};

// How many map templates the app carries ("Maps/Map0" to "Maps/Map<numberMaps - 1>").
struct MapCount {
    int numberMaps = 0;
};

// Marks an object that a map or menu reaches directly; no behaviour.
class Shortcut : public engine::Component {};

} // namespace Vantor
