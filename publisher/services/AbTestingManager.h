#pragma once

#include "publisher/services/BaseManager.h"

#include <optional>
#include <string>
#include <string_view>

namespace Vantor {

// The A/B-testing service: the player's sample is "<ABVersion>-<group>" (for example 1-Delay90). An
// install draws its group once, evenly among the configuration's ABGroups, and keeps it; a new
// ABVersion (a new test) draws again. The analytics report it with every game started and finished.
class AbTestingManager : public BaseManager {
public:
    std::string GetPlayerSample();
    bool IsInGroup(std::string_view group);
    // A group stores the sample; none removes a stored one.
    void SetPlayerGroup(std::optional<std::string_view> group);
    // The group of the stored sample ("" without one).
    std::string GetPlayerGroup();

    // Draws the install's group unless a sample of this test version is stored.
    void EnsureSample();

    void Awake() override;
};

} // namespace Vantor
