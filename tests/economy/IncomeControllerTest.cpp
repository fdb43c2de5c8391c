/*
 * Tests the money target that the player works towards: paying in, noticing that the target is
 * reached, and moving on to the next one by a table of increases. Money goes through
 * SaveGainMoney, CheckTargetMoney reports completion, and PrepareNextTargetMoney then raises the
 * target and clears the gain. Target and table position live in the device store, here replaced by
 * one in memory, so a test can also begin from a saved state.
 */
#include "economy/IncomeController.h"

#include "framework/currency/CurrencyController.h"
#include "framework/data/DataManager.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/MemoryStore.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using Controllers::IncomeController;
using Keystone::Scripts::Currency::CurrencyController;
using Keystone::Scripts::Data::Management::DataManager;

class Income : public engine::test::SceneFixture {
protected:
    Income() { engine::DeviceStore::Install(std::make_unique<engine::MemoryStore>()); }
    // The engine is reset while the store is still installed, so components that reach for it as
    // they go down still find one.
    ~Income() override {
        engine::test::ResetEngine();
        engine::DeviceStore::Uninstall();
    }
    // A row holds the first and last step it covers, both inclusive, and the amount added to the
    // target. The default rows leave no gaps from 1 to 9.
    IncomeController& Make(std::vector<Controllers::IncomeUpgradeData> rows = {
                               {1, 1, 50.f}, {2, 3, 80.f}, {4, 9, 120.f}}) {
        scene().BeginBuild();
        engine::GameObject& o = scene().CreateObject("Income");
        currency = &o.AddComponent<CurrencyController>();
        auto& income = o.AddComponent<IncomeController>();
        income.startMoney = 100.f;
        income.increaseData = std::move(rows);
        scene().EndBuild();
        return income;
    }
    // Pays exactly what is missing and lets the end point's sequence run.
    static bool CompleteOne(IncomeController& income) {
        income.SaveGainMoney(income.TargetMoney() - income.GetGainMoney());
        bool complete = false;
        income.CheckTargetMoney(complete);
        if (complete) {
            income.PrepareNextTargetMoney();
        }
        return complete;
    }
    CurrencyController* currency = nullptr;
};

TEST_F(Income, FreshStoreStartsAtStartMoney) {
    IncomeController& income = Make();
    EXPECT_EQ(IncomeController::Instance(), &income);
    EXPECT_FLOAT_EQ(income.TargetMoney(), 100.f);
    // The starting target is written at once, while the table position gets no key until a target
    // has been completed.
    EXPECT_EQ(engine::DeviceStore::Get().GetString("target_total_money"), "100");
    EXPECT_FALSE(engine::DeviceStore::Get().HasKey("target_money_index"));
}

TEST_F(Income, TargetsFollowTheTableTwoStepsAtATimeAndStayWhenItRunsOut) {
    IncomeController& income = Make();
    // The additions are 50, 80 and then 120 three times: 100, 150, 230, 350, 470, 590. A counter
    // of 10 lies past the last row, which ends at 9, so target and counter stay put, yet
    // completing still works and still clears the gain.
    const std::vector<std::pair<float, int>> expected = {{150.f, 2},  {230.f, 4},  {350.f, 6}, {470.f, 8},
                                                         {590.f, 10}, {590.f, 10}, {590.f, 10}};
    for (const auto& [target, counter] : expected) {
        ASSERT_TRUE(CompleteOne(income));
        EXPECT_FLOAT_EQ(income.TargetMoney(), target);
        EXPECT_EQ(DataManager::Get<int>("target_money_index"), counter) << target;
        EXPECT_FLOAT_EQ(income.GetGainMoney(), 0.f);
    }
}

TEST_F(Income, StoredTargetIsTakenAsItIsOnTheNextRun) {
    // The saved 230 wins over the start money of 100. Counter 4 leads to the row from 4 to 9, so
    // the next target is 230 + 120 = 350.
    DataManager::Save("target_total_money", 230.f);
    DataManager::Save("target_money_index", 4);
    IncomeController& income = Make();
    EXPECT_FLOAT_EQ(income.TargetMoney(), 230.f);
    ASSERT_TRUE(CompleteOne(income));
    EXPECT_FLOAT_EQ(income.TargetMoney(), 350.f);
}

TEST_F(Income, GainPaysTheWalletAndCompletesAtTheTargetDroppingTheSurplus) {
    IncomeController& income = Make();
    std::vector<float> reached;
    const auto watch = IncomeController::OnCompleteTargetMoney.Add([&](float t) { reached.push_back(t); });
    income.SaveGainMoney(25.f);
    EXPECT_FLOAT_EQ(income.GetProgressPercent(), 0.25f);
    EXPECT_FLOAT_EQ(currency->Money(), 25.f);
    // Starts as true so that the check has to write false itself, not merely leave the flag alone.
    bool complete = true;
    income.CheckTargetMoney(complete);
    EXPECT_FALSE(complete);
    income.SaveGainMoney(75.f);
    income.CheckTargetMoney(complete);
    EXPECT_TRUE(complete) << "exactly the target counts";
    // The target has not been advanced yet, so checking again at 140 of 100 reports the same
    // target a second time. The wallet keeps all 140, although the gain goes back to 0.
    income.SaveGainMoney(40.f);
    income.CheckTargetMoney(complete);
    EXPECT_EQ(reached, (std::vector<float>{100.f, 100.f}));
    income.PrepareNextTargetMoney();
    EXPECT_FLOAT_EQ(income.GetGainMoney(), 0.f) << "the surplus is lost";
    EXPECT_FLOAT_EQ(currency->Money(), 140.f);
}

TEST_F(Income, OverlappingRowsAreAConfigurationError) {
    // Both rows cover the first step, so there is no single increase to pick. The error is raised
    // before the new target is saved, which leaves the stored 100 intact.
    IncomeController& income = Make({{1, 3, 10.f}, {1, 4, 10.f}});
    income.SaveGainMoney(100.f);
    EXPECT_THROW(income.PrepareNextTargetMoney(), std::logic_error);
    EXPECT_FLOAT_EQ(DataManager::Get<float>("target_total_money"), 100.f) << "nothing written";
}

} // namespace
