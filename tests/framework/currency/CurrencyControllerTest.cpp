/*
 * Tests the currency controller together with a real data controller and a memory store.
 * CreateControllers puts both on one object, and the tests compare the places where an amount
 * shows up: the live record, the earnings of the level, the stored JSON and the money event. The
 * table tests build new controllers for each row, so a row empties the store first and ends by
 * destroying its controllers.
 */
#include "framework/currency/CurrencyController.h"

#include "framework/data/DataController.h"
#include "framework/levels/LevelManager.h"
#include "tests/framework/FrameworkFixture.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Keystone::Scripts::Currency {
namespace {

using Data::DataModel::CurrencyData;
using Data::Management::DataController;

class CurrencyControllerTest : public framework_test::FrameworkFixture {
protected:
    // The data controller first, so that the currency controller finds the loaded money record.
    CurrencyController& CreateControllers(float initialMoney) {
        configuredMoney->name = "PlayerMoney";
        // The initial value is what a new player gets on an empty store. If the store already
        // holds money, that amount wins over this one.
        configuredMoney->initialValue = initialMoney;
        CurrencyController* currency = nullptr;
        Build("Controllers", [&](engine::GameObject& object) {
            auto& data = object.AddComponent<DataController>();
            data.currencyDataWrapper.data = {configuredMoney};
            currency = &object.AddComponent<CurrencyController>();
        });
        Step();
        return *currency;
    }

    // Needs a readable save: a missing key or text that isn't JSON makes this fail instead of
    // returning zero. Position 0 is the one money record configured here.
    float StoredMoney() {
        return nlohmann::json::parse(*store().GetString("currency_data"))["data"][0]["currentMoney"]
            .get<float>();
    }

    // Every raise must carry the amount already in the record.
    void WatchMoney(const CurrencyController& currency) {
        // The event is static and outlives any controller, while the listener keeps a reference to
        // this one. The subscription therefore has to be reset before the controller goes.
        _watch = CurrencyController::OnMoneyChanged.Add([this, &currency](float money) {
            raised.push_back(money);
            EXPECT_EQ(money, currency.Money());
        });
    }

    // Ends one row of a table: the watch goes with the controllers it watches.
    void DestroyControllers(CurrencyController& currency) {
        _watch.Reset();
        engine::Destroy(currency.gameObject());
        Step();
    }

    // Can be reused from row to row, because the data controller works on a copy and leaves this
    // record as it is.
    std::shared_ptr<CurrencyData> configuredMoney = std::make_shared<CurrencyData>();
    std::vector<float> raised;

private:
    engine::Subscription _watch;
};

TEST_F(CurrencyControllerTest, WorksOnTheDataControllersRecord) {
    CurrencyController& currency = CreateControllers(25.f);
    // Compares pointers, not contents: both controllers must share one record, or a change made by
    // one would be missed when the other saves.
    EXPECT_EQ(currency.currencyData, DataController::Instance().currencyDataWrapper.data[0]);
    EXPECT_EQ(currency.Money(), 25.f);
    // Having exactly the price is enough; one cent more is not.
    EXPECT_TRUE(currency.CheckCanAfford(currency.Money()));
    EXPECT_FALSE(currency.CheckCanAfford(25.01f));
}

TEST_F(CurrencyControllerTest, AddMoneyAddsTheAmountRoundedToCents) {
    const struct {
        float value;
        float added;
    } cases[] = {{0.125f, 0.12f}, {2.675f, 2.67f}, {0.135f, 0.14f}, {3.f, 3.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Without this the second row would load the 0.12 saved by the first row instead of
        // starting from 0.
        store().DeleteAll();
        CurrencyController& currency = CreateControllers(0.f);
        WatchMoney(currency);
        // Drops the amounts of the row before, as the list outlives the controllers.
        raised.clear();
        currency.AddMoney(c.value);
        EXPECT_EQ(currency.Money(), c.added);
        EXPECT_EQ(currency.CurrentLevelEarnedMoney(), c.added);
        EXPECT_EQ(StoredMoney(), c.added);
        EXPECT_EQ(raised, std::vector<float>{c.added});
        DestroyControllers(currency);
    }
}

TEST_F(CurrencyControllerTest, IncomeIsAddedUnroundedAndShownAsALabel) {
    CurrencyController& currency = CreateControllers(10.f);
    WatchMoney(currency);
    std::vector<std::string> labels;
    std::vector<glm::vec3> places;
    currency.showEarnLabel = [&](const std::string& text, const glm::vec3& pos) {
        // The label callback must run after the earnings are updated: the first call already sees
        // 1.005, the second 1.005 + 2.5.
        EXPECT_EQ(currency.CurrentLevelEarnedMoney(), 1.005f + (labels.empty() ? 0.f : 2.5f));
        labels.push_back(text);
        places.push_back(pos);
    };

    currency.AddMoneyForSlotObject(1.005f, {1.f, 2.f, 3.f});
    // The expected value is the same float sum the controller makes, because the comparison is
    // exact. Rounding to cents, as AddMoney does, would turn 1.005 into 1 and fail here.
    EXPECT_EQ(currency.Money(), 10.f + 1.005f);
    EXPECT_EQ(StoredMoney(), 10.f + 1.005f);
    currency.AddMoneyForSlotObject(2.5f, {0.f, 0.f, 0.f});

    EXPECT_EQ(labels, (std::vector<std::string>{"$1.005", "$2.5"}));
    EXPECT_EQ(places.front(), glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(raised, (std::vector<float>{10.f + 1.005f, 10.f + 1.005f + 2.5f}));
    EXPECT_EQ(currency.CurrentLevelEarnedMoney(), 1.005f + 2.5f);
}

TEST_F(CurrencyControllerTest, RemoveMoneyOnlyWhenAffordable) {
    const struct {
        float remove;
        float left;
        bool raises;
    } cases[] = {
        {10.5f, 10.f, false},
        {std::numeric_limits<float>::quiet_NaN(), 10.f, false},
        {10.f, 0.f, true},
        {3.333f, 6.67f, true}, // the rest is rounded to cents
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remove);
        store().DeleteAll();
        CurrencyController& currency = CreateControllers(0.f);
        // Earned before the watch starts, so this raise is not counted, while the level's earnings
        // stand at 10 for the check at the end.
        currency.AddMoney(10.f);
        WatchMoney(currency);
        raised.clear();
        // A marker that isn't JSON. Any save would overwrite it, so finding it again proves that a
        // refused removal stored nothing.
        store().SetString("currency_data", "untouched");

        currency.RemoveMoney(c.remove);
        EXPECT_EQ(currency.Money(), c.left);
        EXPECT_EQ(raised.size(), c.raises ? 1u : 0u);
        if (c.raises) {
            EXPECT_EQ(StoredMoney(), c.left);
        } else {
            EXPECT_EQ(store().GetString("currency_data"), "untouched");
        }
        EXPECT_EQ(currency.CurrentLevelEarnedMoney(), 10.f) << "removing never lowers the earnings";
        DestroyControllers(currency);
    }
}

TEST_F(CurrencyControllerTest, LevelStartResetsTheEarnings) {
    CurrencyController& currency = CreateControllers(0.f);
    currency.AddMoney(5.f);
    currency.AddMoneyForSlotObject(1.5f, {});
    EXPECT_EQ(currency.CurrentLevelEarnedMoney(), 6.5f);

    engine::GameObject& levelObject = scene().CreateObject("Level");
    auto& level = levelObject.AddComponent<LevelManagement::Level>();
    LevelManagement::LevelManager::OnLevelStart.Raise(level);
    // Just the earnings go back to zero; the 5 + 1.5 stay in the player's money.
    EXPECT_EQ(currency.CurrentLevelEarnedMoney(), 0.f);
    EXPECT_EQ(currency.Money(), 6.5f);

    // Counted before the destruction and compared by difference, since the static event may have
    // other listeners. Exactly one must leave with the controller.
    const std::size_t listeners = LevelManagement::LevelManager::OnLevelStart.ListenerCount();
    engine::Destroy(currency.gameObject());
    Step();
    EXPECT_EQ(LevelManagement::LevelManager::OnLevelStart.ListenerCount(), listeners - 1);
}

TEST_F(CurrencyControllerTest, WithoutADataControllerMoneyChangesButOnlyWarnsOnSave) {
    auto& currency = scene().CreateObject("Currency").AddComponent<CurrencyController>();
    // Even without a data controller there is a record to work on, so 4 + 1 gives 5 in memory
    // while nothing reaches the store.
    currency.currencyData->currentMoney = 4.f;
    currency.AddMoney(1.f);
    EXPECT_EQ(currency.Money(), 5.f);
    EXPECT_TRUE(log.Contains("Couldn't find the data controller so can't save.", engine::LogLevel::Warning));
    EXPECT_FALSE(store().HasKey("currency_data"));
}

TEST_F(CurrencyControllerTest, SavedMoneyIsThereAfterAReload) {
    CurrencyController& currency = CreateControllers(0.f);
    currency.AddMoneyForSlotObject(0.1f, {});
    currency.AddMoney(12.345f);
    const float money = currency.Money();
    engine::Destroy(currency.gameObject());
    Step();

    // A new record with an initial value of 0, so the money found afterwards can come from nowhere
    // but the store. The exact comparison also requires the float to survive the trip through
    // text.
    configuredMoney = std::make_shared<CurrencyData>();
    EXPECT_EQ(CreateControllers(0.f).Money(), money);
}

} // namespace
} // namespace Keystone::Scripts::Currency
