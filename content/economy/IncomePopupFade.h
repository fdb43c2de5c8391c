#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// Keeps the target pop-up's picture short: it shows for `holdSeconds` after each completed target and
// then fades out over `fadeSeconds`, while the pop-up itself stays open for as long as it is meant to.
class IncomePopupFade : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> group;
    float holdSeconds = 1.1f;
    float fadeSeconds = 0.25f;

    void Start() override;
    void Update() override;

private:
    engine::Subscription _target;
    float _shown = 0.f;
};

} // namespace game
