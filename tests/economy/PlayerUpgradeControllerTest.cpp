/*
 * Checks the controller that sells slot, speed and income levels for money or for an ad. A test
 * builds the controller, its buttons, the currency and the machine at chosen levels and a chosen
 * balance, then clicks a button or calls the controller. It reads back the records, the money, the
 * buttons' faces and a journal of side effects. The device store outlives a Rebuild, so a test
 * that wants a fresh case deletes the stored keys first, and one that checks a restart leaves them
 * in place.
 */
#include "ad_features/VantorAdProvider.h"
#include "framework/data/DataObjectKey.h"
#include "platform/resources/DataError.h"
#include "tests/economy/UpgradeFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace economy_test {
namespace {

using Controllers::PlayerUpgradeController;

class PlayerUpgradeControllerTest : public UpgradeFixture {};

TEST_F(PlayerUpgradeControllerTest, PriceSumsEveryRowBelowTheLevelAndStopsPastTheLastRow) {
    Build({}, 0.f);
    // The sum grows by 10 from level 1 to 2, by 30 up to level 5, by 25 at level 6 and by 100 up
    // to level 10. Level 12 costs the same 215 as level 10 because no row is left to add.
    const struct {
        int level;
        float price;
    } cases[] = {{1, 50.f}, {2, 60.f}, {5, 90.f}, {6, 115.f}, {10, 215.f}, {12, 215.f}};
    for (const auto& c : cases) {
        // The level is changed in place with no rebuild, so the price has to be worked out from
        // the record at each call.
        Record(kSlotId).level = c.level;
        EXPECT_FLOAT_EQ(controller->GetUnlockSlotCost(), c.price) << "level " << c.level;
    }
    EXPECT_FLOAT_EQ(controller->CalculateCurrentCost(99), 0.f);
}

TEST_F(PlayerUpgradeControllerTest, RecordIdsMustBeUnique) {
    Build({}, 0.f);
    // This leaves the speed id on two records and the income id on none. Both prices must then
    // throw instead of quietly using one of the records.
    Record(kIncomeId).dataId = kSpeedId;
    EXPECT_THROW(controller->GetSpeedUpgradeCost(), engine::DataError);
    EXPECT_THROW(controller->GetIncomeUpgradeCost(), engine::DataError);
}

TEST_F(PlayerUpgradeControllerTest, SpeedLevelSetsTheBaseRotationSpeedAndCountsMoneyLevels) {
    Build({.speed = 3}, 1000.f);
    // Two levels above the first add 10 each to the base of 100.
    EXPECT_FLOAT_EQ(rotation->CurrentBaseRotationSpeed(), 120.f);
    std::vector<std::pair<int, bool>> events;
    // Declared after the vector, so it is destroyed before the vector that its handler fills.
    const engine::Subscription s = controller->SpeedUpgradeEvent.Add(
        [&](int level, bool atStart) { events.emplace_back(level, atStart); });

    controller->SpeedUpgradeAction(false);
    EXPECT_FLOAT_EQ(rotation->CurrentBaseRotationSpeed(), 130.f);
    EXPECT_EQ(Record(kSpeedId).level, 4);
    EXPECT_EQ(Record(kSpeedId).moneyLevel, 1);

    // With true the level still rises but moneyLevel stays at 1: that field counts only the levels
    // paid for with money.
    controller->SpeedUpgradeAction(true);
    EXPECT_EQ(Record(kSpeedId).level, 5);
    EXPECT_EQ(Record(kSpeedId).moneyLevel, 1);
    // The second value is false for both upgrades, since they happen during play and not while
    // stored levels are applied at the start.
    EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{4, false}, {5, false}}));
    EXPECT_FLOAT_EQ(currency->Money(), 1000.f) << "the actions themselves take no money";
}

TEST_F(PlayerUpgradeControllerTest, MoneyClickTakesThePriceAfterAskingForAnInterstitial) {
    Build({}, 100.f);
    // The handler notes the balance at the moment of the event. Reading 50 out of 100 shows that
    // the price is already taken when listeners hear of the new level.
    const engine::Subscription s = controller->SlopUpgradeEvent.Add([&](int level, bool) {
        journal.push_back("slot " + std::to_string(level) + " money " +
                          std::to_string(static_cast<int>(currency->Money())));
    });
    // 100 covers the slot price of 50, so the click below takes the money path and not the ad
    // path.
    ASSERT_FALSE(slotButton.upgrade->IsAdActive());
    slotButton.button->onClick.Raise();

    EXPECT_EQ(journal, (Journal{"interstitial", "slot 2 money 50"}));
    EXPECT_EQ(UnlockedSlots(), 2);
    EXPECT_EQ(Record(kSlotId).moneyLevel, 1);
}

TEST_F(PlayerUpgradeControllerTest, AdClickAsksNoInterstitialAndAnUnearnedRewardChangesNothing) {
    Build({.speed = 2}, 10.f);
    scene().CreateObject("Ads").AddComponent<Vantor::VantorAdProvider>();
    // Speed costs 40 at level 2 and only 10 is in hand, which brings up the ad face. The click
    // then asks for a rewarded ad, and with no reward earned neither level nor money may move.
    ASSERT_TRUE(speedButton.upgrade->IsAdActive());
    speedButton.button->onClick.Raise();

    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Record(kSpeedId).level, 2);
    EXPECT_FLOAT_EQ(currency->Money(), 10.f);
}

// One row of a button table: the levels and money to build with, then the face that must result.
// In these tables the cost text is empty whenever the ad face is expected.
struct ButtonCase {
    const char* name;
    UpgradeLevels levels;
    float money;
    bool ad;
    bool pressable;
    const char* costText;
};

// The two panels are checked as opposites, so a button that shows both or neither fails.
// Pressability is checked apart from the face, because a money button that is too dear still shows
// its price.
void ExpectButton(const ButtonParts& parts, const ButtonCase& c) {
    EXPECT_EQ(parts.upgrade->IsAdActive(), c.ad) << c.name;
    EXPECT_EQ(parts.upgrade->adPanel->ActiveSelf(), c.ad) << c.name;
    EXPECT_EQ(parts.upgrade->moneyPanel->ActiveSelf(), !c.ad) << c.name;
    EXPECT_EQ(parts.button->Interactable(), c.pressable) << c.name;
    EXPECT_EQ(parts.costText->GetText(), c.costText) << c.name;
}

// Parity decides before money does: level 2 costs 45 and is offered for an ad even with 500 in
// hand. Level 1 is sold for money only, so 20 against a price of 30 disables the button and brings
// up no ad. At the cap even 500 leaves it disabled.
TEST_F(PlayerUpgradeControllerTest, IncomeButtonOffersEvenLevelsForAnAdAndStopsAtTheCap) {
    // Income prices: 30 at level 1, 45 at 2, 60 at 3, 150 at 9 (the cap).
    const ButtonCase cases[] = {
        {"level 1 affordable", {.income = 1}, 40.f, false, true, "$30"},
        {"level 1 short", {.income = 1}, 20.f, false, false, "$30"},
        {"level 2 affordable", {.income = 2}, 500.f, true, true, ""},
        {"level 3 affordable", {.income = 3}, 60.f, false, true, "$60"},
        {"level at the cap", {.income = 9}, 500.f, false, false, "MAX"},
    };
    for (const ButtonCase& c : cases) {
        // Without this the rebuild would bring back the levels and money stored by the case before
        // and ignore the ones passed in.
        engine::DeviceStore::Get().DeleteAll();
        Rebuild(c.levels, c.money);
        ExpectButton(incomeButton, c);
        EXPECT_EQ(incomeButton.levelText->GetText(), std::to_string(c.levels.income)) << c.name;
    }
}

// Here money is weighed first, unlike income: at level 2 a balance of 40 shows the price and 10
// shows the ad. A balance equal to the price is enough.
TEST_F(PlayerUpgradeControllerTest, SpeedButtonOffersAnAdOnlyFromLevelTwoWhenShort) {
    // Speed prices: 20 at level 1, 40 at 2.
    const ButtonCase cases[] = {
        {"level 1 short", {.speed = 1}, 10.f, false, false, "$20"},
        {"level 1 affordable", {.speed = 1}, 20.f, false, true, "$20"},
        {"level 2 short", {.speed = 2}, 10.f, true, true, ""},
        {"level 2 affordable", {.speed = 2}, 40.f, false, true, "$40"},
    };
    for (const ButtonCase& c : cases) {
        engine::DeviceStore::Get().DeleteAll();
        Rebuild(c.levels, c.money);
        ExpectButton(speedButton, c);
        EXPECT_EQ(speedButton.levelText->GetText(), std::to_string(c.levels.speed)) << c.name;
    }
}

TEST_F(PlayerUpgradeControllerTest, SlotButtonSwitchesFacesByMoneyAndShowsMaxWhenEverySlotIsOpen) {
    // The first slot price is 50, so 10 is short. Unlike speed, the slot button turns to an ad
    // already at level 1.
    Build({.slot = 1}, 10.f);
    EXPECT_TRUE(slotButton.upgrade->IsAdActive());
    EXPECT_TRUE(slotButton.button->Interactable()) << "the slot rule leaves pressability alone";

    engine::DeviceStore::Get().DeleteAll();
    // Level 4 is the last slot. Being full has to win over the money rule, which would otherwise
    // keep the button pressable at a balance of 0.
    Rebuild({.slot = 4}, 0.f);
    EXPECT_EQ(UnlockedSlots(), 4);
    EXPECT_FALSE(slotButton.button->Interactable());
    EXPECT_EQ(slotButton.costText->GetText(), "MAX");
    EXPECT_EQ(slotButton.icon->Sprite(), slotInActive);
    EXPECT_EQ(slotButton.levelText->GetText(), "4");
}

// The fixture's machine turns 100 degrees a second at speed level 1 and 10 more per level, twice that in
// turbo: level 171 (1800, 3600 in turbo: a quarter turn a frame at 40 frames a second) is its fastest.
TEST_F(PlayerUpgradeControllerTest, SpeedStopsWhereTheMachineTurnsAsFastAsItCan) {
    // One level under the cap: 100 + 169 * 10 = 1790, and a single purchase brings it to 1800.
    Build({.speed = 170}, 1e6f);
    EXPECT_EQ(controller->SpeedLevelCap(), 171);
    ASSERT_TRUE(speedButton.button->IsInteractable());
    speedButton.button->onClick.Raise();
    EXPECT_EQ(Record(kSpeedId).level, 171);
    EXPECT_FLOAT_EQ(rotation->CurrentBaseRotationSpeed(), 1800.f);
    EXPECT_FALSE(speedButton.upgrade->IsAdActive());
    EXPECT_FALSE(speedButton.button->IsInteractable());
    EXPECT_EQ(speedButton.costText->GetText(), "MAX");
    EXPECT_EQ(speedButton.levelText->GetText(), "171");
}

// However the click comes, a button at the top of its range takes no money and changes no level.
TEST_F(PlayerUpgradeControllerTest, AClickAtTheTopOfARangeTakesNothing) {
    const struct {
        const char* name;
        UpgradeLevels levels;
        const ButtonParts* button; // filled again by each build
        int id;
    } cases[] = {
        {"speed at its fastest", {.speed = 171}, &speedButton, kSpeedId},
        {"income at its cap", {.income = 9}, &incomeButton, kIncomeId},
        {"every slot open", {.slot = 4}, &slotButton, kSlotId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::DeviceStore::Get().DeleteAll();
        Rebuild(c.levels, 1e6f);
        const ButtonParts& parts = *c.button;
        const int level = Record(c.id).level;
        EXPECT_FALSE(parts.button->IsInteractable());
        // Raising the event goes past the press on screen, so a disabled button alone is not
        // enough here: the purchase itself has to be turned down.
        parts.button->onClick.Raise();
        EXPECT_FLOAT_EQ(currency->Money(), 1e6f);
        EXPECT_EQ(Record(c.id).level, level);
    }
}

TEST_F(PlayerUpgradeControllerTest, EveryMoneyChangeReevaluatesTheButtons) {
    // With 10 in hand the slot (50) and speed (40) show their ad faces, and income (30) is a
    // disabled money button. From here on nothing but the balance changes, so each new face must
    // come from the money change itself.
    Build({.slot = 1, .speed = 2, .income = 1}, 10.f);
    ASSERT_TRUE(slotButton.upgrade->IsAdActive());
    ASSERT_TRUE(speedButton.upgrade->IsAdActive());
    ASSERT_FALSE(incomeButton.button->Interactable());

    currency->AddMoney(40.f); // 50: slot 50, speed 40 and income 30 all affordable
    EXPECT_FALSE(slotButton.upgrade->IsAdActive());
    EXPECT_EQ(slotButton.costText->GetText(), "$50");
    EXPECT_FALSE(speedButton.upgrade->IsAdActive());
    EXPECT_TRUE(incomeButton.button->Interactable());

    currency->RemoveMoney(25.f); // 25: nothing affordable
    EXPECT_TRUE(slotButton.upgrade->IsAdActive());
    EXPECT_TRUE(speedButton.upgrade->IsAdActive());
    EXPECT_FALSE(incomeButton.button->Interactable());
}

TEST_F(PlayerUpgradeControllerTest, PurchasesAreStoredAndReappliedAtTheNextStart) {
    Build({}, 200.f);
    slotButton.button->onClick.Raise();  // 50
    speedButton.button->onClick.Raise(); // 20
    // The second speed click already pays the price of the level just bought: 200 - 50 - 20 - 40
    // leaves 90.
    speedButton.button->onClick.Raise(); // 40

    // Entries are read by position, slot at 0 and speed at 1, so a new order of the stored records
    // breaks these checks.
    const auto stored = nlohmann::json::parse(*engine::DeviceStore::Get().GetString(
        Keystone::Scripts::Data::Management::DataObjectKey::UpgradeData));
    EXPECT_EQ(stored["data"][0]["level"], 2);
    EXPECT_EQ(stored["data"][0]["moneyLevel"], 1);
    EXPECT_EQ(stored["data"][1]["level"], 3);
    EXPECT_EQ(stored["data"][1]["moneyLevel"], 2);
    EXPECT_FLOAT_EQ(currency->Money(), 90.f);

    // The store is kept this time, so the saved state wins over the arguments: the balance is 90
    // and not 0. Each upgrade raises its event once at the start, in the order slot, income,
    // speed.
    Rebuild({}, 0.f);
    EXPECT_EQ(events, (Journal{"slot 2 start", "income 1 start", "speed 3 start"}));
    EXPECT_EQ(UnlockedSlots(), 2);
    EXPECT_FLOAT_EQ(rotation->CurrentBaseRotationSpeed(), 120.f);
    EXPECT_EQ(Record(kSpeedId).moneyLevel, 2);
    EXPECT_FLOAT_EQ(currency->Money(), 90.f);
    EXPECT_EQ(speedButton.levelText->GetText(), "3");
}

TEST_F(PlayerUpgradeControllerTest, CheapestAffordablePurchaseGoesThroughTheButton) {
    Build({.slot = 1, .speed = 1, .income = 2}, 55.f);
    EXPECT_TRUE(controller->BuyCheapestAffordable()); // speed 20: income 2 is ad-only
    EXPECT_EQ(Record(kSpeedId).level, 2);
    // The interstitial entry shows that the purchase took the same path as a player's click;
    // calling the upgrade action directly would not have asked for one.
    EXPECT_EQ(journal, Journal{"interstitial"});
    EXPECT_FALSE(controller->BuyCheapestAffordable()); // 35 left: speed 40 and slot 50 are short
    EXPECT_EQ(Record(kSpeedId).level, 2);
    EXPECT_FLOAT_EQ(currency->Money(), 35.f);
}

} // namespace
} // namespace economy_test
