#pragma once

#include "publisher/services/BaseManager.h"

namespace Vantor {

// The social SDK's place on the hub; this platform has none, so it only registers.
class FbManager : public BaseManager {
public:
    void Awake() override;
};

} // namespace Vantor
