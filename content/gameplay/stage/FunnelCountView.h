#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Controllers {
class FunnelController;
}

namespace game {

// Shows the funnel's count only while it holds coins: from the tear until the last coin is released.
// In stage one the funnel is empty and its count would only repeat the rope's target.
class FunnelCountView : public engine::Component {
public:
    engine::Ref<Controllers::FunnelController> funnel;
    engine::Ref<engine::GameObject> label;

    void LateUpdate() override;
};

} // namespace game
