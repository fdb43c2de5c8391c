/*
 * Sorts each active coin of this scene, frame by frame, into removed, sent back out through the
 * funnel's exit, or left alone. Time spent in a watched place is carried by two lists that are
 * rebuilt each frame from their predecessors, so a coin that skips one frame starts again from
 * zero.
 */
#include "gameplay/stage/StrayCoinCollector.h"

#include "gameplay/machine/SlotObject.h"
#include "gameplay/stage/FunnelController.h"
#include "platform/core/Scene.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Controllers {

using Gameplay::MainSlotMachine::SlotObject;

namespace {

using Timers = std::vector<std::pair<engine::Ref<SlotObject>, float>>;

// The coin's time in a watched place, counted on from the last frame's list into the next one.
float Count(const Timers& before, Timers& now, const engine::Ref<SlotObject>& ref, float dt) {
    const auto it = std::find_if(before.begin(), before.end(), [&](const auto& e) { return e.first == ref; });
    const float time = (it == before.end() ? 0.f : it->second) + dt;
    now.emplace_back(ref, time);
    return time;
}

} // namespace

void StrayCoinCollector::Update() {
    const float dt = engine::Time::deltaTime();
    Timers outside;
    Timers backInFunnel;
    FunnelController* funnel = funnelController.Get();
    const engine::Transform* exit = funnel ? funnel->exitPoint.Get() : nullptr;
    // A copy: destroying takes effect at the end of the frame, but a coin's callbacks may make more.
    const std::vector<SlotObject*> coins = SlotObject::Active();
    engine::Scene& own = scene();
    for (SlotObject* coin : coins) {
        // The list of active coins can reach beyond this scene and can still hold coins whose
        // destruction is queued.
        if (&coin->scene() != &own || coin->gameObject().IsDestroyQueued()) {
            continue;
        }
        const glm::vec3 p = coin->transform().Position();
        bool remove = p.y < killPlaneY;
        if (!remove && (p.x < playAreaMin.x || p.x > playAreaMax.x || p.y < playAreaMin.y || p.y > playAreaMax.y)) {
            // The current frame counts too: with outsideTime 1 and frames of 0.25 s, the coin goes
            // on its fourth frame outside.
            remove = Count(_outside, outside, engine::Ref<SlotObject>(*coin), dt) >= outsideTime;
        } else if (!remove && exit && coin->IsClone() && !coin->IsDrop() && p.y > exit->Position().y &&
                   Count(_backInFunnel, backInFunnel, engine::Ref<SlotObject>(*coin), dt) >= outsideTime) {
            coin->Drop(exit->Position());
        }
        if (remove) {
            if (funnel) {
                funnel->RemoveSlotObject(*coin);
            }
            engine::Destroy(coin->gameObject());
        }
    }
    // Swapped in after the loop, because Count reads the old lists while filling the new ones.
    _outside = std::move(outside);
    _backInFunnel = std::move(backInFunnel);
}

} // namespace Controllers
