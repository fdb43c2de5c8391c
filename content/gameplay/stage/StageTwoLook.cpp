/*
 * Switches the look of the level between its two stages by listening to the level manager. A
 * loaded level brings back the rope's count and stage one's background at once. The end of stage
 * one hides the count, fades the background, thins the torn strands to nothing and then disables
 * the rope. The delays let these steps overlap: palette and strands run on separate timers, both
 * counted from the same event.
 */
#include "content/gameplay/stage/StageTwoLook.h"

#include "framework/levels/LevelManager.h"
#include "gameplay/stage/RopeController.h"
#include "gameplay/stage/RopeSpawner.h"
#include "platform/render/Camera.h"
#include "platform/render/TubeRenderer.h"
#include "platform/rope/Rope.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace game {

using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

void StageTwoLook::Awake() {
    _loaded = LevelManager::OnLevelLoadComplete.Add([this](Level&) { StageOne(); });
    _stageComplete = LevelManager::OnLevelStageComplete.Add([this](Level& level) {
        if (level.levelStageNumber == 1) {
            StageTwo();
        }
    });
}

// Climbs from the text past its content to the anchor and switches that, which takes the whole
// label with it. Does nothing if the spawner, the text or either parent is missing.
void StageTwoLook::ShowRopeCount(bool shown) {
    engine::Text* text = spawner ? spawner->countText.Get() : nullptr;
    engine::Transform* content = text ? text->transform().Parent() : nullptr;
    engine::Transform* anchor = content ? content->Parent() : nullptr;
    if (anchor) {
        anchor->gameObject().SetActive(shown);
    }
}

void StageTwoLook::StageOne() {
    ShowRopeCount(true);
    if (engine::Camera* camera = engine::Camera::Main()) {
        camera->SetBackgroundGradient(stageOneTop, stageOneBottom);
    }
}

void StageTwoLook::StageTwo() {
    ShowRopeCount(false);
    if (engine::Camera* camera = engine::Camera::Main()) {
        const engine::Ref<engine::Camera> handle = *camera;
        // The fade starts from the colours on screen, not from stage one's fields. Start and
        // target are copied into locals, so the tween's function captures them by value and does
        // not reach back into this component.
        const engine::Color fromTop = camera->BackgroundTop();
        const engine::Color fromBottom = camera->BackgroundBottom();
        const engine::Color toTop = stageTwoTop;
        const engine::Color toBottom = stageTwoBottom;
        engine::Tweens::Value(0.f, 1.f, paletteSeconds, [=](float u) {
            // The camera may be gone by the time a delayed step runs, so the tween holds a Ref and
            // tests it each time.
            if (handle) {
                handle->SetBackgroundGradient(engine::Color::Lerp(fromTop, toTop, u),
                                              engine::Color::Lerp(fromBottom, toBottom, u));
            }
        })
            .SetDelay(paletteDelay)
            .SetTarget(gameObject());
    }
    Controllers::RopeController* rope = spawner ? spawner->CurrentRope() : nullptr;
    if (!rope) {
        return;
    }
    // Once the strands are gone nothing should meet them: the rope leaves the physics world.
    const engine::Ref<engine::Rope> chain = rope->rope;
    // Runs when the thinning ends: with the default times, 0.9 + 0.6 = 1.5 s after stage two
    // begins. The rope is held by a Ref because it may have been destroyed by then.
    Invoke(
        [chain] {
            if (engine::Rope* r = chain.Get()) {
                r->SetEnabled(false);
            }
        },
        strandsDelay + strandsSeconds);
    for (const engine::Ref<engine::TubeRenderer>& renderer : rope->ropeRenderers) {
        if (engine::TubeRenderer* tube = renderer.Get()) {
            const engine::Ref<engine::TubeRenderer> handle = *tube;
            // Each tube shrinks from its own present radius, so strands of different thickness
            // vanish together.
            engine::Tweens::Value(tube->Radius(), 0.f, strandsSeconds, [handle](float r) {
                if (handle) {
                    handle->SetRadius(r);
                }
            })
                .SetDelay(strandsDelay)
                .SetEase(engine::Ease::InQuad)
                .SetTarget(rope->gameObject());
        }
    }
}

} // namespace game
