#pragma once

#include "platform/core/GameObject.h"

#include <glm/vec2.hpp>
#include <utility>
#include <vector>

namespace Gameplay::MainSlotMachine {
class SlotObject;
}

namespace Controllers {

class FunnelController;

// Takes out of play the coins that left the play area without reaching the end point or a negative
// door: below the kill plane at once, beside the area once they have stayed out for outsideTime.
// Listed coins leave the funnel's list too, so an empty funnel can still complete the level. A door copy
// that ends up back above the funnel's exit (in the funnel's cup, where only originals are released) is
// sent out through the exit once it has stayed there for outsideTime.
class StrayCoinCollector : public engine::Component {
public:
    engine::Ref<FunnelController> funnelController;
    float killPlaneY = -20.f;
    glm::vec2 playAreaMin{-6.f, -20.f};
    glm::vec2 playAreaMax{6.f, 20.f};
    float outsideTime = 1.f;

    void Update() override;

private:
    // Coins beside the area and how long they have been there.
    std::vector<std::pair<engine::Ref<Gameplay::MainSlotMachine::SlotObject>, float>> _outside;
    std::vector<std::pair<engine::Ref<Gameplay::MainSlotMachine::SlotObject>, float>> _backInFunnel;
};

} // namespace Controllers
