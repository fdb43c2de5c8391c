#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "publisher/services/VTBehaviour.h"

namespace engine {
class Button;
}

namespace Vantor {

// The menu after a won map: on to the next level from the home menu, after an interstitial.
class MenuWin : public VTBehaviour {
public:
    engine::Ref<engine::Button> bNext;

    void Start() override;

private:
    engine::Subscription _click;
};

} // namespace Vantor
