/*
 * Turns rope contacts into a coin count and the count into the end of stage one. The solver's
 * event marks coins near the rope; a coin that counts as resting runs IncreaseObjectContactCount,
 * which tears the rope once _currentMaxCount is reached. SetCoinData or StartRopeTransition must
 * supply that number before coins are counted, because at its initial 0 the first coin would
 * already be enough.
 */
#include "gameplay/stage/RopeController.h"

#include <algorithm>

#include "framework/levels/LevelManager.h"
#include "gameplay/machine/SlotObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/TubeRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace Controllers {

using Keystone::Scripts::LevelManagement::LevelManager;

void RopeController::Start() {
    if (engine::Rope* r = rope.Get()) {
        _collisionSubscription =
            r->OnCollision.Add([this](const std::vector<engine::RopeContact>& contacts) { OnSolverCollision(contacts); });
    }
}

void RopeController::OnSolverCollision(const std::vector<engine::RopeContact>& contacts) {
    const engine::ColliderRegistry& registry = scene().System<engine::PhysicsWorld>().Colliders();
    for (const engine::RopeContact& contact : contacts) {
        // Written as a negation so that a NaN distance is skipped too.
        if (!(contact.distance < kContactDistance)) {
            continue;
        }
        engine::Collider* collider = registry.Get(contact.collider);
        if (!collider) {
            continue;
        }
        // Colliders without a SlotObject are ignored. One coin can have several close contacts in
        // a batch, so it may be marked more than once.
        if (auto* coin = collider->gameObject().GetComponent<Gameplay::MainSlotMachine::SlotObject>()) {
            coin->SetObjectCollideWithRope();
        }
    }
}

engine::Routine RopeController::IncreaseObjectContactCount() {
    if (_isStageCompleted) {
        co_return;
    }
    ++_currentContactedObject;
    OnCoinContacted.Raise(_currentContactedObject);
    UpdateUI();
    if (_currentContactedObject < _currentMaxCount) {
        co_return;
    }
    // The routine belongs to the coin: the rope may be gone when the wait ends.
    const engine::Ref<RopeController> self(*this);
    co_await engine::WaitForSeconds{0.2f};
    // Every coin from the target on gets this far: with 30 needed, the 30th and 31st may both be
    // waiting. The first to wake tears the rope and sets the flag, which sends the other away.
    if (!self || _isStageCompleted) {
        co_return;
    }
    CutRope();
    GoToNextStage();
}

void RopeController::UpdateUI() {
    if (engine::Text* text = _countText.Get()) {
        // Coins still landing during the tear's short wait count, but the label stops at its target.
        text->SetText(fmt::format("{}/{}", std::min(_currentContactedObject, _currentMaxCount), _currentMaxCount));
    }
}

void RopeController::CutRope() {
    engine::Rope* r = rope.Get();
    if (!r) {
        return;
    }
    const int n = static_cast<int>(r->Elements().size());
    // The middle attachment is loosened before the tear, so that it gives way instead of holding
    // the rope up.
    if (engine::RopeAttachment* middle = middleParticle.Get()) {
        middle->SetCompliance(1.f);
        middle->SetBreakThreshold(0.1f);
    }
    r->SetStretchingScale(1.f);
    if (n > 0) {
        // The middle element by index: 9 elements tear at index 4. An empty rope has no element to
        // tear.
        r->Tear(n / 2);
    }
    // Comes last, so that the constraints are built from the elements as the tear leaves them.
    r->RebuildConstraintsFromElements();
}

void RopeController::GoToNextStage() {
    // Set before the manager is called, so code that runs during that call already sees the stage
    // as completed.
    _isStageCompleted = true;
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->LevelStageComplete();
    }
}

void RopeController::SetCoinData(int coinCount, engine::Text* countText) {
    // A null countText clears the reference, and UpdateUI then writes nothing.
    _countText = countText ? engine::Ref<engine::Text>(*countText) : engine::Ref<engine::Text>();
    _currentMaxCount = coinCount;
    UpdateUI();
}

void RopeController::SetRopeMaterial(const engine::MaterialPtr& material) {
    for (const auto& renderer : ropeRenderers) {
        if (renderer) {
            renderer->SetSharedMaterial(material);
        }
    }
}

void RopeController::SetRopeAtMainArea(int coinCount, const engine::MaterialPtr& material,
                                       engine::Text* countText) {
    SetCoinData(coinCount, countText);
    SetRopeMaterial(material);
}

void RopeController::StartRopeTransition(int coinCount, const glm::vec3& targetPoint,
                                         const engine::MaterialPtr& material, engine::Text* countText,
                                         std::function<void()> onEnd) {
    _countText = countText ? engine::Ref<engine::Text>(*countText) : engine::Ref<engine::Text>();
    _currentMaxCount = coinCount;
    SetRopeMaterial(material);
    // The number, label reference and material change at once, while the rope is still on its way;
    // only onEnd waits for arrival.
    engine::Tweens::Move(transform(), targetPoint, ropeTransitionTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([end = std::move(onEnd)] {
            // Calling an empty std::function throws, so a caller may pass none.
            if (end) {
                end();
            }
        });
    UpdateUI();
}

} // namespace Controllers
