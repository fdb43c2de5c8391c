#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "publisher/services/VTBehaviour.h"

namespace engine {
class Button;
}

namespace Vantor {

// The menu over a map being played: back to the home menu, after an interstitial.
class MenuGame : public VTBehaviour {
public:
    engine::Ref<engine::Button> bBack;

    void Start() override;

private:
    engine::Subscription _click;
};

} // namespace Vantor
