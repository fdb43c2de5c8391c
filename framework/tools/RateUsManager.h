#pragma once

#include "framework/levels/Level.h"
#include "framework/tools/RatePopup.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/routine/Routine.h"

#include <functional>

namespace Keystone::Scripts::Tools {

// Asks for a rating at level starts, through the rate popup, and freezes the game while it is open:
// the game runs on for 1 s after it appears, then stands still until it is closed.
class RateUsManager : public engine::Component {
public:
    static constexpr float FreezeDelay = 1.f;

    engine::Ref<RatePopup> ratePopup;
    // Whether an interstitial was on screen at the rewarded gateway's last check; the scene wires it to
    // the gateway (the framework sits below the ad features).
    std::function<bool()> interstitialIsShow;

    void LevelStart(LevelManagement::Level& level);

    void Start() override;

private:
    engine::Routine FreezeAfterDelay();

    engine::RoutineHandle _freezeRoutine;
    engine::Subscription _levelStart;
};

} // namespace Keystone::Scripts::Tools
