/*
 * Replaces the rope after each level load. The coin count is worked out at once, while the rope
 * itself follows after a delay: the old one is destroyed, the prefab is instantiated, and one
 * fixed update later the new rope gets its count, label and material. OnRopeSpawn is raised last,
 * so listeners receive a rope that is already set up.
 */
#include "gameplay/stage/RopeSpawner.h"

#include "framework/levels/LevelManager.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace Controllers {

using Keystone::Scripts::LevelManagement::Level;
using Keystone::Scripts::LevelManagement::LevelManager;

void RopeSpawner::Awake() {
    _levelLoadSubscription = LevelManager::OnLevelLoadComplete.Add([this](Level& level) { OnLevelLoadMethod(level); });
}

void RopeSpawner::OnLevelLoadMethod(Level& level) {
    // Known from the load on: the level may be started before its rope exists, and the funnel caps its
    // list with this count.
    _coinCount = CalculateCountValue(level.levelNumber);
    StartRoutine(SpawnNewRope(level.levelNumber));
}

int RopeSpawner::CalculateCountValue(int stageLevel) const {
    int count = startObjectCount;
    for (const UpgradeIncreaseDataCost& row : increaseData) {
        if (row.minLevel >= stageLevel) {
            continue;
        }
        // Levels gained within the row, capped at its span. A row from 5 to 10 gives 3 steps at
        // level 8 and 5 at level 20; at 1.5 per step, level 8 adds 4.5, cut to 4.
        const int steps = std::min(row.maxLevel - row.minLevel, stageLevel - row.minLevel);
        // Each row is truncated on its own.
        count += static_cast<int>(row.increaseCostValue * static_cast<float>(steps));
    }
    return std::min(count, kMaxCoinCount);
}

engine::Routine RopeSpawner::SpawnNewRope(int completedStageLevel) {
    co_await engine::WaitForSeconds{delayNewRopeSpawn};
    if (RopeController* old = _currentRope.Get()) {
        engine::Destroy(old->gameObject());
    }
    if (!ropePrefab) {
        co_return;
    }
    const glm::vec3 position = ropeStageSpawnPos ? ropeStageSpawnPos->Position() : transform().Position();
    // Under the spawner, so the rope goes with its level.
    engine::GameObject& object = engine::Instantiate(*ropePrefab, &transform());
    object.transform().SetPosition(position);
    auto* rope = object.GetComponent<RopeController>();
    const int count = CalculateCountValue(completedStageLevel);
    _coinCount = count;
    if (!rope) {
        co_return;
    }
    // The new rope may be destroyed during the wait, so it is looked up again through this
    // reference.
    const engine::Ref<RopeController> ropeRef(*rope);

    co_await engine::WaitForFixedUpdate();
    rope = ropeRef.Get();
    if (!rope) {
        co_return;
    }
    rope->SetCoinData(count, countText.Get());
    if (!ropeMaterials.empty()) {
        const int n = static_cast<int>(ropeMaterials.size());
        // The second modulo keeps a negative level in range: with 3 materials, level 7 picks index
        // 1 and level -1 picks index 2.
        rope->SetRopeMaterial(ropeMaterials[static_cast<std::size_t>(((completedStageLevel % n) + n) % n)]);
    }
    SetCurrentRope(*rope);
}

void RopeSpawner::SetCurrentRope(RopeController& rope) {
    _currentRope = &rope;
    OnRopeSpawn.Raise(rope);
}

} // namespace Controllers
