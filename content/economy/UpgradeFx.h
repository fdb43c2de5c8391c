#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <array>

namespace Controllers {
class PlayerUpgradeController;
}

namespace game {

// The upgrade effect, drawn just above the tray over the button that was bought: it moves there when
// the upgrade's event comes (before the effect is shown) and pops in each time it is shown.
class UpgradeFx : public engine::Component {
public:
    // Horizontal places of the slot, speed and income buttons, reference pixels from the centre.
    std::array<float, 3> buttonX{-330.f, 0.f, 330.f};

    // Follows this level's upgrades; the controller comes and goes with its level.
    void Watch(Controllers::PlayerUpgradeController& controller);
    // Moves over the button with this index (0 slot, 1 speed, 2 income).
    void PlaceOver(int button);

    void OnEnable() override;

private:
    std::array<engine::Subscription, 3> _upgrades;
};

} // namespace game
