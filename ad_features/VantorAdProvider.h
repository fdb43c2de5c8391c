#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <functional>

namespace Vantor {

// The game's gateway to rewarded advertisements: every rewarded request of the game goes through it to
// the publisher's advertising manager.
class VantorAdProvider : public engine::Component {
public:
    // The provider of the running scene, while it lives.
    static inline engine::Ref<VantorAdProvider> instance;

    // Calls back exactly once: true only when the reward was earned (false at once when no ad is ready).
    void ShowReward(const std::function<void(bool)>& callback);

    void Awake() override;
};

} // namespace Vantor
