#pragma once

#include "framework/levels/Level.h"
#include "framework/levels/LevelSource.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace Keystone::Scripts::LevelManagement {

// Chooses the level to play from the stored progress, creates it under levelContainerTransform and
// announces its life through the five level events. Each event passes the Level of the current
// instance. Completing a level saves the next index and number, then loads the next level 1 s later and
// starts it 1.5 s later on game time; these calls belong to the manager and end with it.
//
// The chosen index and number are written into the new instance's Level before any of its components
// wake, so the whole level sees them from its first moment.
//
// A start asked for before the first level has been loaded (a press in the scene's first moments) is
// kept and raised right after that load. A level completes once per load: further calls do nothing.
class LevelManager : public engine::Component {
public:
    static inline engine::Event<Level&> OnLevelLoadComplete;
    static inline engine::Event<Level&> OnLevelStart;
    static inline engine::Event<Level&> OnLevelStageComplete;
    static inline engine::Event<Level&> OnLevelComplete;
    static inline engine::Event<Level&> OnLevelFail;

    // The manager created first, while it lives.
    static LevelManager* Instance() { return _instance.Get(); }

    engine::Ref<LevelSource> levelSource;
    engine::Ref<engine::Transform> levelContainerTransform;
    int loopLevelsStartIndex = 1;   // lowest index used once the list has run out
    bool loopLevelGetRandom = true; // pick a random earlier level once the list has run out

    // The Level of the level chosen last.
    Level* ActiveLevel() const { return _activeLevelInfo.Get(); }

    void LevelLoad();
    void LevelStart();
    void LevelStageComplete();
    void LevelComplete();
    void LevelFail();

    void Awake() override;
    void Start() override;

private:
    const engine::Prefab& GetLevel(int& index, int& number);
    // The Level of the live instance; warns and gives null when there is none.
    Level* CurrentLevel(const char* operation) const;

    engine::Ref<engine::GameObject> _activeLevel;
    bool _hasLoaded = false;
    bool _startPending = false;
    bool _levelCompleted = false;
    engine::Ref<Level> _activeLevelInfo;
    static inline engine::Ref<LevelManager> _instance;
};

} // namespace Keystone::Scripts::LevelManagement
