#pragma once

#include "publisher/services/VTBehaviour.h"

namespace Vantor {

// The template's player object; it only makes itself known.
class Player : public VTBehaviour {
public:
    void Awake() override;
};

} // namespace Vantor
