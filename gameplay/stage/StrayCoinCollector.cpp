#include "gameplay/stage/StrayCoinCollector.h"

#include "gameplay/machine/SlotObject.h"
#include "gameplay/stage/FunnelController.h"
#include "platform/core/Scene.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Controllers {

using Gameplay::MainSlotMachine::SlotObject;

void StrayCoinCollector::Update() {
    const float dt = engine::Time::deltaTime();
    std::vector<std::pair<engine::Ref<SlotObject>, float>> outside;
    // A copy: destroying takes effect at the end of the frame, but a coin's callbacks may make more.
    const std::vector<SlotObject*> coins = SlotObject::Active();
    engine::Scene& own = scene();
    for (SlotObject* coin : coins) {
        if (&coin->scene() != &own || coin->gameObject().IsDestroyQueued()) {
            continue;
        }
        const glm::vec3 p = coin->transform().Position();
        bool remove = p.y < killPlaneY;
        if (!remove && (p.x < playAreaMin.x || p.x > playAreaMax.x || p.y < playAreaMin.y || p.y > playAreaMax.y)) {
            const engine::Ref<SlotObject> ref(*coin);
            const auto before = std::find_if(_outside.begin(), _outside.end(), [&](const auto& e) { return e.first == ref; });
            const float time = (before == _outside.end() ? 0.f : before->second) + dt;
            remove = time >= outsideTime;
            if (!remove) {
                outside.emplace_back(ref, time);
            }
        }
        if (remove) {
            if (FunnelController* funnel = funnelController.Get()) {
                funnel->RemoveSlotObject(*coin);
            }
            engine::Destroy(coin->gameObject());
        }
    }
    _outside = std::move(outside);
}

} // namespace Controllers
