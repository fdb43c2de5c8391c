/*
 * Turns the upgrade JSON into one checked config and passes it on. Load reads the records first
 * and gathers their ids, then reads slot, speed and income and refuses a dataId that has no
 * record. StartingRecords and ApplyTo then supply the two halves, the records and the prices,
 * while Shipped keeps one loaded config for the whole run.
 */
#include "content/economy/UpgradeConfig.h"

#include "economy/PlayerUpgradeController.h"
#include "platform/resources/Resources.h"

#include <fmt/format.h>
#include <set>
#include <string_view>
#include <vector>

namespace game {
namespace {

// An upgrade is applied once per level at start: levels beyond this are data mistakes, not progress.
constexpr int kMaxLevel = 10000;
// Prices, capped as the player's money is.
constexpr float kMaxPrice = 1e12f;

using engine::DataReader;

// Reads the part that slot, speed and income have in common. Load takes the two extra speed fields
// from the same reader afterwards.
UpgradeConfig::Upgrade ReadUpgrade(const DataReader& reader) {
    UpgradeConfig::Upgrade upgrade;
    upgrade.dataId = reader.Int("dataId");
    upgrade.baseCost = reader.Float("baseCost", engine::NonNegative(kMaxPrice));
    for (const DataReader& row : reader.Array("increaseCosts", 100)) {
        Controllers::UpgradeIncreaseDataCost cost;
        cost.minLevel = row.Int("minLevel");
        cost.maxLevel = row.Int("maxLevel");
        cost.increaseCostValue = row.Float("increaseCostValue", engine::NonNegative(kMaxPrice));
        // A row may begin and end on the same level, such as 5 to 5, but 5 to 4 throws with both
        // numbers in the message. Accepted rows keep their file order.
        if (cost.maxLevel < cost.minLevel) {
            throw row.Error("maxLevel", fmt::format("expected at least minLevel ({}), found {}",
                                                    cost.minLevel, cost.maxLevel));
        }
        upgrade.increaseCosts.push_back(cost);
    }
    return upgrade;
}

} // namespace

UpgradeConfig UpgradeConfig::Load() {
    const DataReader file = engine::Resources::ReadJson("economy/upgrades");
    UpgradeConfig config;
    // Serves twice: it catches a repeated id while the records are read, and it is the lookup for
    // the three upgrades further down.
    std::set<int> ids;
    for (const DataReader& reader : file.Array("records", 16)) {
        Storage::UpgradeData record;
        record.name = reader.String("name");
        record.dataId = reader.Int("dataId");
        record.level = reader.Int("level", engine::InRange(1, kMaxLevel));
        record.moneyLevel = reader.Int("moneyLevel", 0, engine::InRange(0, kMaxLevel));
        // insert reports false in second when the id is already in the set, so the second record
        // with an id throws before it is added to the config.
        if (!ids.insert(record.dataId).second) {
            throw reader.Error("dataId",
                               fmt::format("expected one record per id, found {} twice", record.dataId));
        }
        config.records.push_back(record);
    }
    config.slot = ReadUpgrade(file.Object("slot"));
    const DataReader speed = file.Object("speed");
    config.speed = ReadUpgrade(speed);
    config.baseSpeed = speed.Float("baseSpeed", engine::NonNegative(7200.f)); // degrees per second
    config.speedIncreasePercentageEachLevel =
        speed.Float("increasePercentageEachLevel", engine::NonNegative(100.f));
    const DataReader income = file.Object("income");
    config.income = ReadUpgrade(income);
    // Slot and speed may come with an empty table; income may not.
    if (config.income.increaseCosts.empty()) {
        throw income.Error("increaseCosts", "expected at least one row: its maxLevel caps the income level");
    }
    // Runs after the records, since it needs the full set of ids. The pairs hold pointers so the
    // upgrades and their tables are not copied, and the name places the error under the right JSON
    // object.
    for (const auto& [name, upgrade] : {std::pair{"slot", &config.slot}, std::pair{"speed", &config.speed},
                                        std::pair{"income", &config.income}}) {
        if (!ids.contains(upgrade->dataId)) {
            throw file.Object(name).Error(
                "dataId", fmt::format("expected the id of a record, found {}", upgrade->dataId));
        }
    }
    return config;
}

// Each call allocates new objects, so raising a level in one returned list changes neither this
// config nor a list handed out earlier.
std::vector<std::shared_ptr<Storage::UpgradeData>> UpgradeConfig::StartingRecords() const {
    std::vector<std::shared_ptr<Storage::UpgradeData>> list;
    for (const Storage::UpgradeData& record : records) {
        list.push_back(std::make_shared<Storage::UpgradeData>(record));
    }
    return list;
}

// The starting records are not passed here. They go through StartingRecords, and for a config made
// by Load the ids given to the controller are known to match them.
void UpgradeConfig::ApplyTo(Controllers::PlayerUpgradeController& controller) const {
    controller.slotDataId = slot.dataId;
    controller.slotBaseCost = slot.baseCost;
    controller.slotIncreaseCosts = slot.increaseCosts;
    controller.speedDataId = speed.dataId;
    controller.speedBaseCost = speed.baseCost;
    controller.speedIncreaseCosts = speed.increaseCosts;
    controller.baseSpeed = baseSpeed;
    controller.speedIncreasePercentageEachLevel = speedIncreasePercentageEachLevel;
    controller.incomeDataId = income.dataId;
    controller.incomeBaseCost = income.baseCost;
    controller.incomeIncreaseCosts = income.increaseCosts;
}

const UpgradeConfig& UpgradeConfig::Shipped() {
    // Built on the first call. If Load throws, the static stays unbuilt and the next call tries
    // again; once it succeeds, later edits to the file are not seen.
    static const UpgradeConfig config = Load();
    return config;
}

} // namespace game
