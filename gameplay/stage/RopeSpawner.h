#pragma once

#include "framework/levels/Level.h"
#include "gameplay/stage/RopeController.h"
#include "gameplay/stage/UpgradeIncreaseDataCost.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Text.h"
#include "platform/render/Material.h"

#include <vector>

namespace engine {
class Text;
}

namespace Controllers {

// Creates each level's rope some time after the level loads and works out how many coins it must hold.
class RopeSpawner : public engine::Component {
public:
    // The cap on coins a rope can ask for.
    static constexpr int kMaxCoinCount = 150;

    engine::Event<RopeController&> OnRopeSpawn;

    const engine::Prefab* ropePrefab = nullptr;
    engine::Ref<engine::Transform> ropeStageSpawnPos;
    // Rope looks, one per level in turn.
    std::vector<engine::MaterialPtr> ropeMaterials;
    float delayNewRopeSpawn = 3.f;
    int startObjectCount = 0;
    std::vector<UpgradeIncreaseDataCost> increaseData;
    engine::Ref<engine::Text> countText;

    // The live rope, or null.
    RopeController* CurrentRope() const { return _currentRope.Get(); }
    // Coins needed on the current level's rope.
    int CoinCount() const { return _coinCount; }

    void OnLevelLoadMethod(Keystone::Scripts::LevelManagement::Level& level);
    engine::Routine SpawnNewRope(int completedStageLevel);
    int CalculateCountValue(int stageLevel) const;

    // The end of a spawn: the new rope becomes current and is announced.
    void SetCurrentRope(RopeController& rope);

    void Awake() override;

private:
    engine::Ref<RopeController> _currentRope;
    int _coinCount = 0;
    engine::Subscription _levelLoadSubscription;
};

} // namespace Controllers
