#include "framework/levels/LevelManager.h"

#include "framework/data/DataManager.h"
#include "framework/data/DataObjectKey.h"
#include "framework/tools/SaturatingAdd.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/StoreTransaction.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Keystone::Scripts::LevelManagement {

using Data::Management::DataManager;
using Data::Management::DataObjectKey;
using Tools::SaturatingAdd;

void LevelManager::Awake() {
    if (!_instance) {
        _instance = this;
    }
}

void LevelManager::Start() {
    LevelLoad();
    if (_startPending) {
        _startPending = false;
        LevelStart();
    }
}

const engine::Prefab& LevelManager::GetLevel(int& index, int& number) {
    index = DataManager::GetAtLeast<int>(DataObjectKey::LevelIndexKey, 0);
    number = DataManager::GetAtLeast<int>(DataObjectKey::LevelNumberKey, 0);
    if (number == 0) {
        DataManager::Save(DataObjectKey::LevelNumberKey, 1);
        number = 1;
    }
    if (!levelSource || levelSource->levelData.empty()) {
        throw std::logic_error("LevelManager: the level list is empty");
    }
    const std::vector<const engine::Prefab*>& templates = levelSource->levelData;
    const int count = static_cast<int>(templates.size());
    const auto outsideList = [count](int i) { return i < 0 || i >= count; };
    if (index >= count && loopLevelGetRandom) {
        // The last template is left out of the draw; with too few templates the draw is the last one.
        index = engine::Random::Range(loopLevelsStartIndex, count - 1);
        if (outsideList(index)) {
            index = count - 1;
        }
        DataManager::Save(DataObjectKey::LevelIndexKey, index);
    }
    if (outsideList(index)) {
        // Looping is off (or the stored index is not one of the list): stay on the last template.
        index = count - 1;
    }
    const engine::Prefab* chosen = templates[static_cast<std::size_t>(index)];
    if (!chosen) {
        throw std::logic_error(fmt::format("LevelManager: level template {} is missing", index));
    }
    return *chosen;
}

void LevelManager::LevelLoad() {
    if (_activeLevel) {
        engine::Destroy(*_activeLevel);
    }
    int index = 0;
    int number = 0;
    const engine::Prefab& chosen = GetLevel(index, number);

    engine::Transform* parent = levelContainerTransform.Get();
    engine::Scene& scene = parent ? parent->gameObject().scene() : engine::SceneManager::ActiveScene();
    // One enclosing build, so the level's components wake only after its Level knows index and number.
    scene.BeginBuild();
    Level* level = nullptr;
    try {
        engine::GameObject& root = engine::Instantiate(chosen, parent);
        _activeLevel = root;
        level = root.GetComponent<Level>();
        if (!level) {
            throw std::logic_error(
                fmt::format("LevelManager: level template '{}' has no Level", chosen.name));
        }
        level->SetLevelData(index, number);
    } catch (...) {
        scene.EndBuild();
        throw;
    }
    scene.EndBuild();
    _activeLevelInfo = level;
    _hasLoaded = true;
    _levelCompleted = false;
    OnLevelLoadComplete.Raise(*level);
}

Level* LevelManager::CurrentLevel(const char* operation) const {
    Level* level = _activeLevelInfo.Get();
    if (!level) {
        engine::Log::Warning("LevelManager: {} without a level instance", operation);
    }
    return level;
}

void LevelManager::LevelStart() {
    if (!_activeLevelInfo && !_hasLoaded) {
        // Asked for before the first level exists (a press in the scene's first moments): it starts
        // as soon as the manager has loaded it.
        _startPending = true;
        return;
    }
    if (Level* level = CurrentLevel("LevelStart")) {
        OnLevelStart.Raise(*level);
    }
}

void LevelManager::LevelStageComplete() {
    if (Level* level = CurrentLevel("LevelStageComplete")) {
        level->SetLevelStageNumber(level->LevelStageNumber() + 1);
        OnLevelStageComplete.Raise(*level);
    }
}

void LevelManager::LevelComplete() {
    Level* level = CurrentLevel("LevelComplete");
    if (!level || _levelCompleted) {
        return;
    }
    _levelCompleted = true;
    const int index = level->LevelIndex();
    const int number = level->LevelNumber();
    level->SetLevelStageNumber(0);
    {
        // A kill between the two must not leave the index of one level with the number of another.
        engine::StoreTransaction together;
        DataManager::Save(DataObjectKey::LevelIndexKey, SaturatingAdd(index, 1));
        DataManager::Save(DataObjectKey::LevelNumberKey, SaturatingAdd(number, 1));
    }
    // On the disk, synced, before anyone hears of it: a kill or a power cut after "level complete" must
    // not make the player play the level again.
    engine::DeviceStore::CommitSynced();
    OnLevelComplete.Raise(*level);
    Invoke([this] { LevelLoad(); }, 1.f);
    Invoke([this] { LevelStart(); }, 1.5f);
}

void LevelManager::LevelFail() {
    if (Level* level = CurrentLevel("LevelFail")) {
        OnLevelFail.Raise(*level);
    }
}

} // namespace Keystone::Scripts::LevelManagement
