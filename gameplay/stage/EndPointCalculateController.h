#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenHandle.h"

#include <glm/vec3.hpp>

namespace engine {
class Image;
class Text;
} // namespace engine
namespace Gameplay::MainSlotMachine {
class SlotObject;
}

namespace Controllers {

class FunnelController;
class IncomeTarget;

// The trigger at the bottom of stage two: pays each coin that reaches it, takes it out of play and
// shows the income target's progress, celebrating when a target is met.
class EndPointCalculateController : public engine::Component {
public:
    engine::Ref<engine::Text> totalTextField;
    engine::Ref<engine::Text> countTextField;
    engine::Ref<engine::Image> progressImage;
    engine::Ref<engine::GameObject> progressCompleteEffect;

    void Init();
    void CoinProgress(Gameplay::MainSlotMachine::SlotObject& coin);
    void IncomeProgress();
    void CompleteTargetMoney(float money);
    engine::Routine ShowEffect();
    void StartBounceEffect();
    void UnInitialize();

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SetFill(float gained, float target);

    engine::Ref<IncomeTarget> _incomeController;
    engine::Ref<FunnelController> _funnelController;
    engine::TweenHandle _tween;
    glm::vec3 _defaultTextContainerScaleSize{1.f};
    engine::Subscription _completeSubscription;
};

} // namespace Controllers
