#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "publisher/services/VTBehaviour.h"

namespace engine {
class Button;
}

namespace Vantor {

// The template's home menu: play (after an interstitial) and the settings panel. While it is shown it
// keeps the no-internet screen in step with connectivity, except over an advertisement.
class MenuHome : public VTBehaviour {
public:
    engine::Ref<engine::Button> bPlay;
    engine::Ref<engine::Button> bSetting;

    void Start() override;
    void LateUpdate() override;

private:
    engine::Subscription _play;
    engine::Subscription _setting;
};

} // namespace Vantor
