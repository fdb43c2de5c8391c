#pragma once

#include "publisher/services/BaseManager.h"

#include <optional>
#include <string>
#include <string_view>

namespace Vantor {

// The A/B-testing service: the player's sample is "<ABVersion>-<group>" (for example 1-Delay90).
class AbTestingManager : public BaseManager {
public:
    std::string GetPlayerSample();
    bool IsInGroup(std::string_view group);
    // A group stores the sample; none removes a stored one.
    void SetPlayerGroup(std::optional<std::string_view> group);

    void Awake() override;
};

} // namespace Vantor
