#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <functional>

namespace Vantor {

// The game's gateway to rewarded advertisements. No rewarded ad network is connected yet, so every
// request answers at once that no reward was earned.
class VantorAdProvider : public engine::Component {
public:
    // The provider of the running scene, while it lives.
    static inline engine::Ref<VantorAdProvider> instance;

    // Calls back exactly once: true only when the reward was earned.
    void ShowReward(const std::function<void(bool)>& callback);

    void Awake() override;
};

} // namespace Vantor
