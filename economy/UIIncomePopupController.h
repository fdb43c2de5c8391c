#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Text.h"

#include <glm/vec3.hpp>

namespace UI {

// Celebrates a reached income target: shows the amount for about two seconds and lowers the physics
// gravity of its scene while it is open. Its own object must stay active: it owns the closing routine.
//
// Closing gives back the gravity that was in force when it opened (stage two's, when it opens in stage
// two), and only while its own lowered value is still set: a gravity someone else set meanwhile (a new
// level) stays.
class UIIncomePopupController : public engine::Component {
public:
    engine::Ref<engine::GameObject> popUpContainer;
    engine::Ref<engine::GameObject> moneyAreaContainer;
    engine::Ref<engine::GameObject> textAreaContainer;
    engine::Ref<engine::Text> moneyText;
    // Seconds per turn of the decoration.
    float sprintAnimationSpeed = 2.f;
    engine::Ref<engine::Transform> sprintObject;
    float moneyMoveAnimationSpeed = 0.5f;
    engine::Ref<engine::Transform> targetMoneyIcon;
    engine::Ref<engine::Transform> targetMoneyContainer;
    engine::Ref<engine::GameObject> moneyIcon;

    static constexpr glm::vec3 kOpenGravity{0.f, -5.f, 0.f};

    float TargetMoney() const { return _targetMoney; }

    void CompleteTargetMoney(float money);
    void Reset();
    engine::Routine StartMoneyTransactionAnimation();

    void Awake() override;
    void Start() override;

private:
    engine::Routine CloseAfterDisplay();

    float _targetMoney = 0.f;
    // What closing gives back; meaningful while _isGravityLowered.
    glm::vec3 _gravityVector{0.f};
    bool _isGravityLowered = false;
    engine::Subscription _targetSubscription;
};

} // namespace UI
