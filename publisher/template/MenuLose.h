#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "publisher/services/VTBehaviour.h"

namespace engine {
class Button;
}

namespace Vantor {

// The menu after a lost map: retry from the home menu, after an interstitial.
class MenuLose : public VTBehaviour {
public:
    engine::Ref<engine::Button> bRetry;

    void Start() override;

private:
    engine::Subscription _click;
};

} // namespace Vantor
