#pragma once

#include "framework/data/UpgradeData.h"
#include "gameplay/stage/UpgradeIncreaseDataCost.h"

#include <memory>
#include <vector>

namespace Controllers {
class PlayerUpgradeController;
}

namespace game {

// The designer's upgrade values (assets/economy/upgrades.json): the starting records the data
// controller is configured with, and each upgrade's id, base cost and price table.
struct UpgradeConfig {
    struct Upgrade {
        int dataId = 0;
        float baseCost = 0.f;
        std::vector<Controllers::UpgradeIncreaseDataCost> increaseCosts;
    };

    std::vector<Storage::UpgradeData> records;
    Upgrade slot;
    Upgrade speed;
    Upgrade income;
    float baseSpeed = 0.f;
    float speedIncreasePercentageEachLevel = 0.f;

    // Fresh copies of the starting records, for DataController::upgradeDataWrapper.data.
    std::vector<std::shared_ptr<Storage::UpgradeData>> StartingRecords() const;
    void ApplyTo(Controllers::PlayerUpgradeController& controller) const;

    // Throws engine::DataError naming the file and the field.
    static UpgradeConfig Load();
    // The shipped values, read once.
    static const UpgradeConfig& Shipped();
};

} // namespace game
