#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeAttachment.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {
class Text;
class TubeRenderer;
} // namespace engine

namespace Controllers {

// The rope of one level: counts the coins that come to rest on it and, when it holds enough, tears in
// the middle and ends stage one. It completes the stage at most once.
class RopeController : public engine::Component {
public:
    // Contacts closer than this count as a coin resting on the rope.
    static constexpr float kContactDistance = 0.01f;

    // The new count after each counted coin.
    engine::Event<int> OnCoinContacted;

    // The rope reports its own contacts after every physics step.
    engine::Ref<engine::Rope> rope;
    // Holds the middle of the rope; given way when the rope is cut.
    engine::Ref<engine::RopeAttachment> middleParticle;
    std::vector<engine::Ref<engine::TubeRenderer>> ropeRenderers;
    float ropeTransitionTime = 1.5f;

    // Started, and owned, by a coin when it first counts as resting on the rope; it stops if that coin
    // is destroyed first.
    engine::Routine IncreaseObjectContactCount();

    // (counted, needed).
    std::pair<int, int> GetCoinCount() const { return {_currentContactedObject, _currentMaxCount}; }
    bool IsStageCompleted() const { return _isStageCompleted; }

    void CutRope();
    void GoToNextStage();
    void UpdateUI();

    void SetCoinData(int coinCount, engine::Text* countText);
    void SetRopeMaterial(const engine::MaterialPtr& material);
    void SetRopeAtMainArea(int coinCount, const engine::MaterialPtr& material, engine::Text* countText);
    void StartRopeTransition(int coinCount, const glm::vec3& targetPoint, const engine::MaterialPtr& material,
                             engine::Text* countText, std::function<void()> onEnd);

    void Start() override;

private:
    void OnSolverCollision(const std::vector<engine::RopeContact>& contacts);

    engine::Ref<engine::Text> _countText;
    bool _isStageCompleted = false;
    int _currentMaxCount = 0;
    int _currentContactedObject = 0;
    engine::Subscription _collisionSubscription;
};

} // namespace Controllers
