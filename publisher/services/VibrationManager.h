#pragma once

#include "publisher/services/BaseManager.h"

#include <map>
#include <string>
#include <string_view>

namespace Vantor {

// The publisher's vibration service: short impacts, only with the vibration switch on, at most one per
// key within the minimum spacing (seconds of real time).
class VibrationManager : public BaseManager {
public:
    void LightImpact(float minSpacing, std::string_view key);

    void Awake() override;

private:
    std::map<std::string, float, std::less<>> _lastImpact;
};

} // namespace Vantor
