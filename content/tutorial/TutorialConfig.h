#pragma once

#include "framework/data/TutorialData.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// The designer's hints (assets/tutorial/tutorials.json): the manager's four hints with their starting
// records, and the four hint steps. Places are named: "Machine", "Funnel", "SlotButton", "SpeedButton",
// "IncomeButton".
struct TutorialConfig {
    struct Hint {
        int tutorialId = 0;
        std::vector<int> requiredTutorialIds;
        float delay = 0.f;
        std::string handPosition;
        std::string text;
    };
    struct Step {
        int order = 0;
        std::string name; // the stored key
        std::string textMessage;
        std::string handTarget;
    };

    bool isTutorialsDisabled = false;
    float handAnimationSpeed = 0.5f;
    float handScaleMultiplier = 1.3f;
    std::vector<Storage::TutorialData> records;
    Hint tapToSpeed;
    Hint unlockSlot;
    Hint speedUpgrade;
    Hint incomeUpgrade;
    Step addSlot;
    Step tapToSpeedStep;
    Step swerveFunnel;
    Step tapDrop;

    // Fresh copies of the starting records, for DataController::tutorialDataWrapper.data.
    std::vector<std::shared_ptr<Storage::TutorialData>> StartingRecords() const;

    // Throws engine::DataError naming the file and the field.
    static TutorialConfig Load();
    static const TutorialConfig& Shipped();
};

} // namespace game
