/*
 * Chains two scale tweens, up and then back, with the caller's handle serving as the busy flag
 * until the second one ends.
 */
#include "gameplay/stage/BounceEffect.h"

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Controllers {

void StartBounce(engine::Component& owner, engine::Transform& target, const glm::vec3& baseScale,
                 engine::TweenHandle& running) {
    if (running) {
        return;
    }
    const engine::Ref<engine::Component> alive(owner);
    const engine::Ref<engine::Transform> label(target);
    running = engine::Tweens::Scale(target, baseScale * 1.2f, 0.05f).OnComplete([alive, label, baseScale, &running] {
        // running is a field of owner, so once owner is gone the reference dangles; this test must
        // come before anything that writes to it.
        if (!alive) {
            return;
        }
        if (!label) {
            running = {};
            return;
        }
        running = engine::Tweens::Scale(*label, baseScale, 0.05f).OnComplete([alive, &running] {
            if (alive) {
                running = {};
            }
        });
    });
}

} // namespace Controllers
