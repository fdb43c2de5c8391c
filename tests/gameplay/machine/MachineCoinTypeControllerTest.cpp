/*
 * Checks how the income level of the machine selects the coin type that its slots throw. The
 * fixture fills the controller's list and subscribes to its change event while the machine is
 * being built, so the selection made at creation is recorded too. The tests then send income
 * levels, either straight to the controller or through the upgrade event, and read back the
 * current type, the recorded events and what the slots took over from it. A last case builds a
 * bare scene to cover an empty list.
 */
#include "tests/gameplay/MachineFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace gameplay_test {
namespace {

// Coin types for income levels 8, 1 and 4, given out of order the way a scene may list them.
class CoinTypes : public MachineFixture {
protected:
    void SetUp() override {
        BuildMachine({.slotsPerLayer = {2}, .knifeSpeedLevels = {}}, [this](MachineFixture&) {
            coinTypes->coinTypes.clear();
            for (const int level : {8, 1, 4}) {
                auto material = std::make_shared<engine::Material>();
                materials.push_back(material);
                prefabs.push_back(&CoinPrefab("Coin " + std::to_string(level)));
                coinTypes->coinTypes.push_back(CoinTypeData{.CurrentCoinPrefab = prefabs.back(),
                                                            .CurrentCoinMaterial = material,
                                                            .coinSprite = {},
                                                            .incomeLevel = level});
            }
            changes = coinTypes->OnCoinObjectChange.Add(
                [this](const CoinTypeData& data) { raised.push_back(data.incomeLevel); });
        });
    }

    int CurrentLevel() const { return coinTypes->CurrentCoinObjectData()->incomeLevel; }

    // Filled in the same order as the type list, so index 2 belongs to level 4 in this vector and
    // in prefabs.
    std::vector<engine::MaterialPtr> materials; // for levels 8, 1, 4
    std::vector<const engine::Prefab*> prefabs;
    std::vector<int> raised;
    engine::Subscription changes;
};

TEST_F(CoinTypes, PicksTheLastTypeReachedAndRaisesOnlyOnChange) {
    EXPECT_EQ(CurrentLevel(), 1) << "level 1 at creation";
    EXPECT_EQ(raised, std::vector<int>{1});

    struct Row {
        int incomeLevel;
        int expected;
    };
    // The rows run on one controller, so each starts from the type the row before it left: level 0
    // expects 8 only because level 40 came first. Level 8 reaches all three types and still gives
    // 8, although 4 stands last in the list, so the levels decide and not the list order.
    for (const Row row : {Row{5, 4}, Row{6, 4}, Row{4, 4}, Row{3, 1}, Row{8, 8}, Row{40, 8}, Row{0, 8}}) {
        SCOPED_TRACE(row.incomeLevel);
        coinTypes->OnIncomeUpgrade(row.incomeLevel, false);
        EXPECT_EQ(CurrentLevel(), row.expected);
    }
    // Level 0 reaches no type and changes nothing; repeats of the same type raise nothing.
    EXPECT_EQ(raised, (std::vector<int>{1, 4, 1, 8}));
}

TEST_F(CoinTypes, SlotsThrowTheCurrentTypeAndTheirBlocksWearItsMaterial) {
    upgrades->IncomeUpgradeEvent.Raise(5, true);
    for (const Slot* slot : slots[0]) {
        EXPECT_EQ(slot->mainSlotObject, prefabs[2]);
        EXPECT_EQ(slot->objectBlock->GetComponent<engine::MeshRenderer>()->SharedMaterial(), materials[2]);
    }
}

TEST(CoinTypesWithoutData, NoTypesMeansNoCurrentTypeAndNoEvent) {
    engine::test::ResetEngine();
    engine::SceneManager::CreateActiveScene("Test");
    engine::Scene& scene = engine::SceneManager::ActiveScene();
    scene.BeginBuild();
    auto& controller = scene.CreateObject("Machine").AddComponent<Controllers::MachineCoinTypeController>();
    int raised = 0;
    // Subscribed before EndBuild, so an event raised while the scene starts would be counted as
    // well.
    engine::Subscription s = controller.OnCoinObjectChange.Add([&](const CoinTypeData&) { ++raised; });
    scene.EndBuild();
    controller.OnIncomeUpgrade(3, false);
    EXPECT_EQ(controller.CurrentCoinObjectData(), nullptr);
    EXPECT_EQ(raised, 0);
    engine::test::ResetEngine();
}

} // namespace
} // namespace gameplay_test
