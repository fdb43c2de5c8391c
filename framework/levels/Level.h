#pragma once

#include "platform/core/GameObject.h"

namespace Keystone::Scripts::LevelManagement {

// On the root of every level template: which level this instance is and which stage it is in.
class Level : public engine::Component {
public:
    // LEVEL INFO
    int levelIndex = 0;       // position of the template in the level list
    int levelNumber = 0;      // shown to the player, from 1, never wrapping
    int levelStageNumber = 0; // 0 in stage one, 1 after the first stage completion

    int LevelIndex() const { return levelIndex; }
    int LevelNumber() const { return levelNumber; }
    int LevelStageNumber() const { return levelStageNumber; }

    void SetLevelData(int index, int number) {
        levelIndex = index;
        levelNumber = number;
    }
    void SetLevelStageNumber(int stageNumber) { levelStageNumber = stageNumber; }
};

} // namespace Keystone::Scripts::LevelManagement
